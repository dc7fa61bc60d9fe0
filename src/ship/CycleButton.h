#pragma once

#include "platform/core/Core.h"

namespace soul {

/// A HUD button that steps the ship to its next (or previous) ordinary weapon.
class CycleButton : public platform::Component {
  public:
    bool forward = true;

    /// Steps one weapon on, unless a stun or grip holds the controls.
    void clicked();
    /// The same step for a given direction (the mouse wheel).
    static void Cycle(bool forward);

    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
