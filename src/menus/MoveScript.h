#pragma once

#include <string>

#include "platform/core/Component.h"

namespace soul {

/// Drifts its object along its own axes at a steady speed (game time).
class MoveScript : public platform::Component {
  public:
    /// "left", "right", "up" or "down".
    std::string moveDir = "left";
    /// Units per second.
    float moveSpd = 1.0f;

    void Update() override;
};

}  // namespace soul
