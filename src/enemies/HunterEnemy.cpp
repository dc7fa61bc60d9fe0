/*
 * Alternates between two timed phases, retreat and lunge, and each phase draws its own next length
 * as it ends. Both phases keep aiming at the ship.
 */
#include "enemies/HunterEnemy.h"

namespace soul {

using platform::Random;

void HunterEnemy::AdditionalStartFunctions() {
    // A reused hunter would otherwise start with the health its last life ended on.
    health = maxHealth;
}

void HunterEnemy::GripEnemyMove() {
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    CheckExcitement();
    if (charging) {
        // Turns five times as fast in the lunge as in the retreat.
        turnRate = 5.0f;
        SetVelocity(kLungeSpeed);
        chargeCounter += platform::Time::deltaTime;
        if (chargeCounter > chargeTarget) {
            charging = false;
            chargeCounter = 0.0f;
            chargeTarget = Random::Range(0.1f, 3.0f);
        }
    } else {
        turnRate = 1.0f;
        // Velocity runs along the up direction, so a negative speed backs away while still facing
        // the ship.
        SetVelocity(-2.0f);
        prepCounter += platform::Time::deltaTime;
        if (prepCounter > prepTarget) {
            charging = true;
            prepCounter = 0.0f;
            prepTarget = Random::Range(0.5f, 5.0f);
        }
    }
    if (myAnim) myAnim->SetBool("charging", charging);
}

void HunterEnemy::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(10.0f);
}

void HunterEnemy::Step() {
    PlayAudioClip(runPlayer.get(), runSound, 0.1f, Random::Range(1.5f, 2.0f));
}

void HunterEnemy::Messages(platform::MessageTable& t) {
    BaseEnemy::Messages(t);
    t.on("Step", &HunterEnemy::Step);
}

}  // namespace soul
