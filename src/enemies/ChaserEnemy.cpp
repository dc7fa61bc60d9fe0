/*
 * Compares the squared ship distance with kRushRange2 each frame to pick creeping or rushing, with
 * charging remembering which one is shown.
 */
#include "enemies/ChaserEnemy.h"

namespace soul {

void ChaserEnemy::GripEnemyMove() {
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    if (distanceFromPlayer > kRushRange2) {
        // Eyes and animator are touched only when the state flips; the velocity is set every
        // frame.
        if (charging) {
            charging = false;
            SetEyes("blink", true);
            SetEyes("excited", false);
            if (myAnim) myAnim->SetBool("charging", false);
        }
        SetVelocity(1.0f);
    } else if (distanceFromPlayer < kRushRange2) {
        // At exactly 36 neither branch runs and the last velocity stays.
        if (!charging) {
            charging = true;
            SetEyes("blink", false);
            SetEyes("excited", true);
            if (myAnim) myAnim->SetBool("charging", true);
        }
        SetVelocity(11.0f);
    }
}

void ChaserEnemy::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(5.0f);
    if (myAnim) myAnim->SetBool("charging", true);
}

}  // namespace soul
