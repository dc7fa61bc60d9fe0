#pragma once

#include "enemies/BaseEnemy.h"

namespace soul {

/// A star that drifts while it spins up ("charge"), then dashes at the ship at 20 until its
/// charge runs out ("discharge") or it strikes the ship.
class Shuriken : public BaseEnemy {
  public:
    bool charging = false;
    float chargeTimer = 0.0f;
    /// Game seconds of the current spin-up or dash.
    float chargeTarget = 1.0f;
    /// Game seconds the ship stays stunned.
    float stunLength = 0.5f;
    float stunDamage = 5.0f;

    void IdleMove() override;
    void EnemyHit(platform::GameObject& hit) override;
    void ShipHit() override;

    static constexpr float kDashSpeed = 20.0f;
};

}  // namespace soul
