#include "enemies/Impaler.h"

#include "enemies/ChargerEnemy.h"
#include "run/EnemyManager.h"
#include "run/PoolManager.h"

namespace soul {

using namespace platform;

void Impaler::AdditionalStartFunctions() {
    // A pooled impaler comes back from its death animation marked dead.
    myState = state::idle;
}

void Impaler::IdleMove() {
    if (myState == state::dead) return;
    SetTarget(shipPosition(), 0.0f);
    switch (myState) {
        case state::stopped:
            RotateToTarget();
            break;
        case state::spawning:
            RotateToTarget();
            return;
        case state::charging:
            SetVelocity(kDash);
            break;
        case state::idle:
            RotateToTarget();
            SetVelocity(kPlod);
            chargeCounter += Time::deltaTime;
            if (chargeCounter > kWindUpAfter) {
                myState = state::stopped;
                if (myAnim) myAnim->SetBool("charge", true);
                return;
            }
            spawnCounter += Time::deltaTime;
            if (spawnCounter > kBreedAfter) {
                myState = state::spawning;
                if (myAnim) myAnim->SetTrigger("spawn");
                return;
            }
            break;
        case state::dead:
            return;
    }
    if (shm && shm->health < 0.0f && myAnim) myAnim->SetTrigger("dead");
}

void Impaler::SpawnCharger() {
    if (PoolManager::instance) {
        const Transform& at = chargerSpawn ? *chargerSpawn : transform();
        if (GameObject* o =
                PoolManager::instance->GetEnemyOfType("charger", at.position(), at.rotation())) {
            if (auto* charger = o->GetComponent<ChargerEnemy>()) {
                charger->SetInvisible(kBredGrace);
                charger->chargeCounter = 2.0f;
            }
        }
    }
    spawnCounter = 0.0f;
    myState = state::idle;
    if (EnemyManager::instance) EnemyManager::instance->enemyCounter += 1;
}

void Impaler::Explosion() {
    if (deathBurst) Instantiate(deathBurst, transform().position(), transform().rotation());
}

void Impaler::ShipHit() {
    StunEnemy::ShipHit();
    if (myState == state::dead) return;
    myState = state::stopped;
    chargeCounter = kWindUpAfter;
    if (myAnim) myAnim->SetBool("charge", false);
    SetVelocity(kRecoil);
}

void Impaler::Settle() {
    myState = state::idle;
    chargeCounter = 0.0f;
    if (myAnim) myAnim->SetBool("charge", false);
}

void Impaler::WallHit() {
    if (myState != state::dead) Settle();
}

void Impaler::EnemyHit(GameObject& hit) {
    const std::string& type = TypeOf(hit);
    if ((type == "impaler" || type == "mace") && myState != state::dead) Settle();
    BumpEnemy(hit, kBumpDamage, kBumpForce, 0.0f);
}

void Impaler::SetStateNumber(float s) {
    const int n = static_cast<int>(s);
    if (n >= 0 && n <= static_cast<int>(state::dead)) myState = static_cast<state>(n);
}

void Impaler::Messages(MessageTable& t) {
    StunEnemy::Messages(t);
    t.on("SetState", &Impaler::SetStateNumber);
    t.on("SpawnCharger", &Impaler::SpawnCharger);
    t.on("Explosion", &Impaler::Explosion);
}

}  // namespace soul
