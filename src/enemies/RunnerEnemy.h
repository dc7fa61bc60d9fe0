#pragma once

#include "enemies/GripEnemy.h"

namespace soul {

/// The plain gripper: runs at the ship at 5 and latches on.
class RunnerEnemy : public GripEnemy {
  public:
    void GripEnemyMove() override;
    void PlayerIsDead() override;
};

}  // namespace soul
