#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/StatsHolder.h"

namespace soul {

/// The claymore's blade: follows the ship's position and turn every frame, and hits harder
/// the faster the ship swings it.
class BladeScript : public platform::Component {
  public:
    platform::Ref<platform::Rigidbody2D> rb;
    /// Set by the claymore before it calls SetStats.
    StatsHolder::weaponStats myStats;
    /// Scaled along its length (local +y) by the stats.
    platform::Ref<platform::GameObject> blade;

    /// Length, damage and swing bonus from `myStats`.
    void SetStats();

    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

  private:
    /// How far the ship turned since the last frame (difference of the rotations' z parts).
    float rotSpeed = 0.0f;
    float damage = 0.0f;
    /// Extra damage per unit of turn.
    float swingMod = 0.0f;
};

}  // namespace soul
