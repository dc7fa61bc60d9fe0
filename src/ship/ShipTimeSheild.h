#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Slows the game while danger is close to the ship. This holds the switching of the
/// slow-down; the proximity check and its fuel come with the ship's abilities.
class ShipTimeSheild : public platform::Component {
  public:
    bool active = false;

    void Activate();
    void Deactivate();
    void StopSlowdownAudio();

    void Messages(platform::MessageTable& t) override;

    static constexpr float kSlowScale = 0.3f;
    static constexpr int kPriority = 0;
};

}  // namespace soul
