/*
 * Touching the ship sets grip to gripStrength, which moves IdleMove from GripEnemyMove to
 * gripping() until grip returns to 0.
 */
#include "enemies/GripEnemy.h"

#include "ship/ShipMain.h"

namespace soul {

void GripEnemy::IdleMove() {
    LookAtTarget(angleToTarget);
    if (grip == 0.0f && active) {
        GripEnemyMove();
    } else if (grip > 0.0f) {
        gripping();
    }
}

void GripEnemy::ShipHit() {
    if (ShipMain::instance) ShipMain::instance->setGrip(gameObject());
    touching = true;
    grip = gripStrength;
}

}  // namespace soul
