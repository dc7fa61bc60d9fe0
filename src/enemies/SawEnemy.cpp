#include "enemies/SawEnemy.h"

#include "run/EnemyManager.h"

namespace soul {

void SawEnemy::Start() {
    // Once per object's life: a reused saw keeps the offset it had when switched off.
    StartRoutine(Weave());
}

platform::Routine SawEnemy::Weave() {
    for (;;) {
        offset = platform::Random::RangeInt(-60, 59);
        co_await platform::WaitForSeconds(1.0f);
    }
}

void SawEnemy::IdleMove() {
    CheckExcitement();
    SetTarget(shipPosition(), static_cast<float>(offset));
    RotateToTarget();
    SetVelocity(12.0f);
}

void SawEnemy::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(2.0f);
}

void SawEnemy::ShipHit() {
    Stun(0.4f, 5.0f, 30.0f);
    if (myAnim) myAnim->SetTrigger("catch");
}

void SawEnemy::EnemyHit(platform::GameObject& hit) {
    if (TypeOf(hit) == "saw") return;
    BumpEnemy(hit, kBumpDamage, kBumpForce, 0.0f);
}

}  // namespace soul
