#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The damage of a blast, on a child of an explosion template.
class Explosion : public platform::Component {
  public:
    /// The blast belongs to an enemy: the ship's damage modifier does not apply.
    bool enemy = false;
    float maxDamage = 0.0f;
    float knockback = 0.0f;
};

}  // namespace soul
