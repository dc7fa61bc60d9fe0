/*
 * Turns to the ship on every idle step while one timer switches between spinning up and dashing,
 * each phase drawing the length of the next. At speed 20, a dash of 0.5 to 1 second covers about
 * 10 to 20 units.
 */
#include "enemies/Shuriken.h"

namespace soul {

using platform::Random;

void Shuriken::IdleMove() {
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    if (charging) {
        SetVelocity(kDashSpeed);
        chargeTimer += platform::Time::deltaTime;
        if (chargeTimer > chargeTarget) {
            if (myAnim) myAnim->SetTrigger("discharge");
            chargeTimer = 0.0f;
            chargeTarget = Random::Range(0.5f, 1.0f);
            charging = false;
        }
        return;
    }
    // While spinning up it sets no velocity: it drifts.
    chargeTimer += platform::Time::deltaTime;
    if (chargeTimer > chargeTarget) {
        if (myAnim) myAnim->SetTrigger("charge");
        chargeTimer = 0.0f;
        chargeTarget = Random::Range(0.5f, 1.0f);
        charging = true;
    }
}

void Shuriken::ShipHit() {
    Stun(stunLength, stunDamage, 30.0f);
    // Striking the ship ends a dash early, and the next spin-up then lasts a fixed 0.5 seconds.
    if (!charging) return;
    if (myAnim) myAnim->SetTrigger("discharge");
    chargeTimer = 0.0f;
    chargeTarget = 0.5f;
    charging = false;
}

void Shuriken::EnemyHit(platform::GameObject& hit) {
    // Bumps others only in a dash, and spares impalers and other shurikens.
    if (!charging) return;
    const std::string& type = TypeOf(hit);
    if (type == "impaler" || type == "shuriken") return;
    BumpEnemy(hit, kBumpDamage, kBumpForce, 0.0f);
}

}  // namespace soul
