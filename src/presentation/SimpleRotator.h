#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Turns its object steadily in its own space, in game time.
class SimpleRotator : public platform::Component {
  public:
    /// Degrees per second of game time.
    float Speed = 4.0f;
    platform::vec3 RotateAbout{0.0f, 1.0f, 0.0f};

    void Update() override;
};

}  // namespace soul
