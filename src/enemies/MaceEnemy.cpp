/*
 * Turns its main part every frame and deals out contact damage, while its own hits only lower
 * health until the death trigger is set. IdleMove sets no velocity; the ship's position serves
 * only for looking and excitement.
 */
#include "enemies/MaceEnemy.h"

#include "presentation/CamShake.h"
#include "run/GameChanger.h"
#include "ship/ShipMain.h"

namespace soul {

void MaceEnemy::IdleMove() {
    if (main) {
        // A speed of 90 over a 0.02 second frame turns it 1.8 degrees.
        const float turn = speed * platform::Time::deltaTime * (clockwise ? 1.0f : -1.0f);
        main->SetRotation(main->rotation() * platform::QuatZ(turn));
    }
    SetTarget(shipPosition(), 0.0f);
    LookAtTarget(angleToTarget);
    CheckExcitement();
}

void MaceEnemy::ShipHit() {
    // No escape test: the blade hits a gripped ship too.
    if (ShipMain::instance)
        ShipMain::instance->Stun(platform::vec2(transform().position()), 1.0f, 50.0f, 3.0f);
    if (GameChanger::instance && GameChanger::instance->camShaker)
        GameChanger::instance->camShaker->StartShake(0.2f, 0.5f);
}

// Replaces the base version without calling it, so the knock-back and freeze arguments have no
// effect.
void MaceEnemy::InflictDamage(float damage, float /*knockback*/, float /*timeStop*/,
                              platform::vec2 /*bullet*/) {
    SpawnParticles(transform(), myRend ? myRend->color : platform::vec4(1.0f), 0.5f);
    health -= damage;
    if (health <= 0.0f && myAnim) myAnim->SetTrigger("dead");
}

void MaceEnemy::EnemyHit(platform::GameObject& hit) {
    BumpEnemy(hit, kBladeDamage, kBladeForce, kBladeFreeze);
}

void MaceEnemy::OnDeath() {
    if (myAnim) myAnim->SetTrigger("dead");
}

}  // namespace soul
