#pragma once

#include "enemies/StunEnemy.h"

namespace soul {

/// A horned brute that turns to face the ship while it winds up for `chargeTime` game
/// seconds, then dashes straight at 15 until it hits a wall and bounces back.
class ChargerEnemy : public StunEnemy {
  public:
    bool charging = false;
    /// Game seconds of wind-up before the dash.
    float chargeTime = 2.0f;
    float chargeCounter = 0.0f;

    void IdleMove() override;
    void WallHit() override;
    void EnemyHit(platform::GameObject& hit) override;

    static constexpr float kDashSpeed = 15.0f;
};

}  // namespace soul
