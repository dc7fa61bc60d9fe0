#pragma once

#include "enemies/BaseEnemy.h"

namespace soul {

/// A spinning saw that weaves toward the ship, stuns it on contact and cuts every enemy it
/// bumps into that is not a saw.
class SawEnemy : public BaseEnemy {
  public:
    void Start() override;
    void IdleMove() override;
    void PlayerIsDead() override;
    void ShipHit() override;
    void EnemyHit(platform::GameObject& hit) override;

    int currentOffset() const { return offset; }

  private:
    /// A new weave angle every game second while the saw stays switched on.
    platform::Routine Weave();
    /// Degrees added to its aim at the ship.
    int offset = 0;
};

}  // namespace soul
