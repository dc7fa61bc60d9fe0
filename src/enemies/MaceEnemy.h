#pragma once

#include "enemies/BaseEnemy.h"

namespace soul {

/// The spinning mace of the mace mutators. Its set-up (MaceSetup) hands it the spin. The
/// blade smashes the ship and every enemy it meets; the mace takes hits but is never knocked
/// back, never drops anything and dies only through its "dead" animation.
class MaceEnemy : public BaseEnemy {
  public:
    /// The spinning part.
    platform::Ref<platform::Transform> main;
    /// Degrees per second of game time.
    float speed = 0.0f;
    bool clockwise = false;

    void IdleMove() override;
    void ShipHit() override;
    void InflictDamage(float damage, float knockback, float timeStop,
                       platform::vec2 bullet) override;
    void EnemyHit(platform::GameObject& hit) override;
    void OnDeath() override;

    static constexpr float kBladeDamage = 5.0f;
    static constexpr float kBladeForce = 50.0f;
    static constexpr float kBladeFreeze = 0.02f;
};

}  // namespace soul
