/*
 * Chases the ship at speed 6, and leaves at 5 once the player is dead.
 */
#include "enemies/StalkerEnemy.h"

namespace soul {

void StalkerEnemy::GripEnemyMove() {
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    SetVelocity(6.0f);
}

void StalkerEnemy::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(5.0f);
}

}  // namespace soul
