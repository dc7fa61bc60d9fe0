/*
 * One counter drives the whole cycle: IdleMove winds it up and dashes once it passes chargeTime,
 * and WallHit rebounds and sets it back to 0.
 */
#include "enemies/ChargerEnemy.h"

#include "ship/ShipMain.h"

namespace soul {

void ChargerEnemy::IdleMove() {
    SetTarget(shipPosition(), 0.0f);
    LookAtTarget(angleToTarget);
    CheckExcitement();
    if (chargeCounter > chargeTime - 0.25f) charging = true;
    const bool shipGripped = ShipMain::instance && ShipMain::instance->gripped;
    // While the ship is gripped the counter keeps climbing, so the dash starts as soon as the grip
    // ends.
    if (chargeCounter > chargeTime && !shipGripped) {
        SetVelocity(kDashSpeed);
    } else {
        RotateToTarget();
        chargeCounter += platform::Time::deltaTime;
    }
    if (myAnim) myAnim->SetBool("charging", charging);
}

void ChargerEnemy::WallHit() {
    // With a chargeTime of 2, wall contacts up to 1.9 are ignored.
    if (chargeCounter <= chargeTime - 0.1f) return;
    SetVelocity(-10.0f);
    charging = false;
    chargeCounter = 0.0f;
    RotateToTarget();
}

void ChargerEnemy::EnemyHit(platform::GameObject& hit) {
    if (TypeOf(hit) == "impaler") return;
    BumpEnemy(hit, kBumpDamage, kBumpForce, 0.0f);
}

}  // namespace soul
