#pragma once

#include "enemies/BaseEnemy.h"

namespace soul {

/// An enemy that latches onto the ship and holds it until the ship breaks free or gets out
/// of `gripRange`.
class GripEnemy : public BaseEnemy {
  public:
    /// Looks toward its target; moves its own way while not gripping, else keeps gripping.
    void IdleMove() override;
    void ShipHit() override;
    /// The enemy's own behaviour while it is not gripping.
    virtual void GripEnemyMove() {}
};

}  // namespace soul
