#pragma once

#include "enemies/BaseEnemy.h"

namespace soul {

/// An enemy that stuns the ship when it touches it.
class StunEnemy : public BaseEnemy {
  public:
    /// Game seconds the ship stays stunned.
    float stunLength = 1.0f;
    /// Damage to the ship before its incoming modifier.
    float stunDamage = 1.0f;

    /// Throws the ship away at speed 30.
    void ShipHit() override;

    static constexpr float kStunForce = 30.0f;
};

}  // namespace soul
