#include "bosses/engine/EngineThirdForm.h"

#include "bosses/engine/TheEngine.h"
#include "economy/PurificationManager.h"
#include "run/EnemyManager.h"
#include "run/EnemySpawner.h"
#include "run/PoolManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {

constexpr float kShotSpeed = 10.0f;
constexpr float kShotRange = 3.0f;
constexpr float kShotDamage = 5.0f;
constexpr float kShotStun = 1.0f;

}  // namespace

EngineThirdForm::EngineThirdForm() {
    active = true;
    alive = true;
}

void EngineThirdForm::Start() {
    StartRoutine(Weave());
}

Routine EngineThirdForm::Weave() {
    for (;;) {
        co_await WaitForSeconds(1.0f);
        offset = Random::RangeInt(-60, 59);
    }
}

void EngineThirdForm::IdleMove() {
    CheckExcitement();
    SetTarget(shipPosition(), static_cast<float>(offset));
    if (imobile) return;
    RotateToTarget();
    SetVelocity(speed);
}

void EngineThirdForm::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(2.0f);
}

void EngineThirdForm::ShipHit() {
    if (dying_) return;
    Stun(0.4f, 5.0f, 30.0f);
    if (myAnim) myAnim->SetTrigger("catch");
}

void EngineThirdForm::OnDeath() {
    if (dying_) return;
    dying_ = true;
    alive = false;
    StartRoutine(Die());
}

Routine EngineThirdForm::Die() {
    imobile = true;
    SetVelocity(0.0f);
    if (ShipMain* ship = ShipMain::instance.get()) ship->invinsible = true;
    co_await WaitForSecondsRealtime(0.1f);
    const vec3 at = transform().position();
    if (deathBurst) Instantiate(deathBurst, at, transform().rotation());
    BossShake(1.0f, 0.2f);
    if (PurificationManager* purify = PurificationManager::instance.get())
        purify->CallPurify(kPurifyTime);
    ThrowSouls(at, kDeathSouls);
    platform::Destroy(gameObject());
}

void EngineThirdFormGuns::shoot() {
    EngineThirdForm* form = EG.get();
    if (form) {
        form->imobile = true;
        form->SetVelocity(0.0f);
    }
    // Side 0 names no wall and brings nothing, so only a bot that comes is counted.
    const int side = Random::RangeInt(0, 4);
    if (EnemySpawner* spawner = EnemySpawner::instance.get();
        spawner && side >= EnemySpawner::kTop && side <= EnemySpawner::kRight) {
        if (EnemyManager* reg = EnemyManager::instance.get()) ++reg->enemyCounter;
        spawner->SpawnSpecificEnemy("nanobot", 0.0f, side);
    }
    if (!PoolManager::instance) return;
    for (const Ref<Transform>& muzzle : guns) {
        if (!muzzle) continue;
        PoolManager::instance->GetProjectile(muzzle->position(), muzzle->rotation(), kShotSpeed,
                                             kShotRange, kShotDamage, kShotStun, vec4(1.0f));
    }
}

void EngineThirdFormGuns::Reactivate() {
    if (EG) EG->imobile = false;
}

void EngineThirdFormGuns::Messages(MessageTable& t) {
    t.on("shoot", &EngineThirdFormGuns::shoot);
    t.on("Reactivate", &EngineThirdFormGuns::Reactivate);
}

}  // namespace soul
