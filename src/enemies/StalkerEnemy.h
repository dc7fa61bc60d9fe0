#pragma once

#include "enemies/GripEnemy.h"

namespace soul {

/// A gripper that stalks the ship at a steady 6.
class StalkerEnemy : public GripEnemy {
  public:
    void GripEnemyMove() override;
    void PlayerIsDead() override;
};

}  // namespace soul
