/*
 * Steers at the ship at 5 while not gripping, and moves at 2 once it is dead.
 */
#include "enemies/RunnerEnemy.h"

namespace soul {

void RunnerEnemy::GripEnemyMove() {
    CheckExcitement();
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    SetVelocity(5.0f);
}

void RunnerEnemy::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(2.0f);
}

}  // namespace soul
