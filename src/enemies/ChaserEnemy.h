#pragma once

#include "enemies/GripEnemy.h"

namespace soul {

/// A gripper that creeps at 1 while the ship is farther than 6 units, eyes blinking, and
/// rushes at 11 once it is closer.
class ChaserEnemy : public GripEnemy {
  public:
    bool charging = false;

    void GripEnemyMove() override;
    void PlayerIsDead() override;

    /// Squared distance of the rush: 6 units.
    static constexpr float kRushRange2 = 36.0f;
};

}  // namespace soul
