#include "bosses/engine/TheEngine.h"

#include <cmath>

#include "platform/physics/Rigidbody2D.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"

namespace soul {

using namespace platform;

namespace {

constexpr float kCameraSize = 10.0f;
constexpr float kRecoil = -5.0f;
constexpr float kShotSpeed = 20.0f;
constexpr float kShotRange = 3.0f;
constexpr float kShotDamage = 5.0f;
constexpr float kShotStun = 1.0f;

float AngleBetween(vec2 a, vec2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f));
}

}  // namespace

void BossShake(float duration, float magnitude) {
    if (GameChanger::instance && GameChanger::instance->camShaker)
        GameChanger::instance->camShaker->StartShake(duration, magnitude);
}

void ThrowSouls(vec3 at, int count) {
    if (!PoolManager::instance) return;
    GenericPool& coins = PoolManager::instance->pools["coins"];
    for (int i = 0; i < count; ++i) {
        const quat facing = QuatZ(static_cast<float>(Random::RangeInt(0, 359)));
        GameObject* coin = coins.GetObject(at, facing);
        if (!coin) continue;
        if (auto* body = coin->GetComponent<Rigidbody2D>()) {
            const vec3 along = facing * vec3(0.0f, 1.0f, 0.0f);
            body->SetVelocity(vec2(along) * static_cast<float>(Random::RangeInt(0, 149)));
        }
    }
}

void TheEngine::Start() {
    if (CamController* cam = CamController::instance.get()) {
        cam->defaultCamSize = kCameraSize;
        cam->SetTarget(&gameObject(), 10.0f);
    }
    if (GameChanger* arena = GameChanger::instance.get()) arena->SetCamSize(kCameraSize, 3.0f);
}

void TheEngine::IdleMove() {
    if (shm) {
        health = shm->health;
        if (health <= kMorphShare * shm->MaxHealth && form == 1) {
            form = 2;
            if (myAnim) myAnim->SetTrigger("morph");
            state = bossState::morphing;
        }
    }
    if (state != bossState::morphing) {
        SetTarget(shipPosition(), 0.0f);
        RotateToTarget();
        if (state == bossState::idle) {
            SetVelocity(static_cast<float>(idleSpeed));
            SawCheck();
            PunchCheck();
            RangedCheck();
        }
    }
    if (whirling) {
        whirlSpeed += kWhirlAcceleration * Time::deltaTime;
        SetVelocity(whirlSpeed);
    }
}

void TheEngine::SawCheck() {
    spawnCounter += Time::deltaTime;
    if (spawnCounter <= static_cast<float>(spawnTimer)) return;
    spawnCounter = 0.0f;
    state = bossState::spawning;
    if (myAnim) myAnim->SetTrigger("spawn");
}

void TheEngine::PunchCheck() {
    if (state != bossState::idle || distanceFromPlayer >= kPunchRange2) return;
    turnRate = 5.0f;
    const vec2 toShip = vec2(shipPosition() - transform().position());
    const vec2 right(transform().right());
    const bool left = AngleBetween(-right, toShip) < AngleBetween(right, toShip);
    if (myAnim) myAnim->SetTrigger(left ? "Lpunch" : "Rpunch");
    state = bossState::punching;
}

void TheEngine::RangedCheck() {
    if (state != bossState::idle || distanceFromPlayer <= kPunchRange2) return;
    shootCounter += Time::deltaTime;
    if (shootCounter <= static_cast<float>(rangedAttackTimer)) return;
    shootCounter = 0.0f;
    if (form == 2 && Random::RangeInt(1, 2) == 2) {
        if (myAnim) myAnim->SetTrigger("whirl");
        state = bossState::whirling;
        return;
    }
    if (myAnim) myAnim->SetTrigger("shoot");
    turnRate = 3.0f;
    state = bossState::shooting;
}

void TheEngine::Death() {
    if (myAnim) myAnim->SetTrigger("death");
    state = bossState::dead;
}

void TheEngine::SetIdle() {
    turnRate = 1.0f;
    // The death animation may still be running an attack's last event.
    if (state != bossState::dead) state = bossState::idle;
}

void TheEngine::SetTurnRate(float newRate) {
    turnRate = newRate;
}

void TheEngine::ShootLeft() {
    Shoot(leftGun.get());
}

void TheEngine::ShootRight() {
    Shoot(rightGun.get());
}

void TheEngine::Shoot(const Transform* muzzle) {
    SetVelocity(kRecoil);
    if (gunNoise) PlayAudioClip(excitePlayer.get(), gunNoise, 0.4f, Random::Range(0.8f, 1.2f));
    if (!PoolManager::instance) return;
    const Transform& at = muzzle ? *muzzle : transform();
    const vec4 colour = myRend ? myRend->color : vec4(1.0f);
    const float angle = transform().eulerZ();
    std::vector<float> angles{angle};
    if (form == 2) angles = {angle, angle - kSpread, angle + kSpread};
    for (float a : angles) {
        PoolManager::instance->GetProjectile(at.position(), QuatZ(a), kShotSpeed, kShotRange,
                                             kShotDamage, kShotStun, colour);
    }
}

void TheEngine::StartSpawnSaws() {
    StartRoutine(SpawnSaws());
}

Routine TheEngine::SpawnSaws() {
    const int saws = form == 1 ? 2 : 4;
    for (int i = 0; i < saws; ++i) {
        const Transform& at = SpawnPoint ? *SpawnPoint : transform();
        // Counted first, as the wave would end the moment its count touched 0; a saw the
        // pools could not hand out is not counted.
        EnemyManager* reg = EnemyManager::instance.get();
        if (reg) ++reg->enemyCounter;
        GameObject* saw = PoolManager::instance ? PoolManager::instance->GetEnemyOfType(
                                                      "saw", at.position(), at.rotation())
                                                : nullptr;
        if (!saw) {
            if (reg) --reg->enemyCounter;
        } else if (auto* e = saw->GetComponent<BaseEnemy>()) {
            e->SetVelocity(Random::Range(10.0f, 70.0f));
        }
        co_await WaitForSeconds(0.1f);
    }
}

void TheEngine::StartWhirl() {
    whirling = true;
    turnRate = 2.0f;
}

void TheEngine::EndWhirl() {
    whirling = false;
    whirlSpeed = 0.0f;
}

void TheEngine::MotorSound(float pitch) {
    if (motor) PlayAudioClip(excitePlayer.get(), motor, 0.6f, pitch);
}

void TheEngine::TurnRed() {
    SpawnHealth();
    SpawnHealth();
    BossShake(0.5f, 0.3f);
    for (const Ref<SpriteRenderer>& r : rends) {
        if (r) r->color = secondFormColor;
    }
    for (const Ref<Damager>& d : damagers) {
        if (d) d->vitalParticles = "red-hit";
    }
    if (pinkFlame) pinkFlame->SetActive(false);
    if (redFlame) redFlame->SetActive(true);
    idleSpeed = 10;
    rangedAttackTimer = 1;
    spawnTimer = 4;
}

void TheEngine::EngineDeath() {
    // An animation event may fire twice in a frame's catch-up; the machine dies once.
    if (deathDone_) return;
    deathDone_ = true;
    SpawnHealth();
    SpawnHealth();
    const vec3 at = transform().position();
    const quat facing = transform().rotation();
    if (deathBurst) Instantiate(deathBurst, at, facing);
    if (thirdForm) {
        // The wave goes on until the third form falls: it is one more to kill.
        if (EnemyManager* reg = EnemyManager::instance.get()) ++reg->enemyCounter;
        Instantiate(thirdForm, at, facing);
    }
    BossShake(1.0f, 0.3f);
    ThrowSouls(at, kDeathSouls);
    platform::Destroy(gameObject());
}

void TheEngine::SpawnHealth() {
    if (!PoolManager::instance) return;
    PoolManager::instance->pools["health"].GetObject(
        transform().position(), QuatZ(static_cast<float>(Random::RangeInt(0, 359))));
}

void TheEngine::Messages(MessageTable& t) {
    BaseEnemy::Messages(t);
    t.on("Death", &TheEngine::Death);
    t.on("TurnRed", &TheEngine::TurnRed);
    t.on("SetIdle", &TheEngine::SetIdle);
    t.on("SetTurnRate", &TheEngine::SetTurnRate);
    t.on("ShootLeft", &TheEngine::ShootLeft);
    t.on("ShootRight", &TheEngine::ShootRight);
    t.on("StartSpawnSaws", &TheEngine::StartSpawnSaws);
    t.on("StartWhirl", &TheEngine::StartWhirl);
    t.on("EndWhirl", &TheEngine::EndWhirl);
    t.on("MotorSound", &TheEngine::MotorSound);
    t.on("EngineDeath", &TheEngine::EngineDeath);
}

}  // namespace soul
