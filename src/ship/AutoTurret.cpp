#include "ship/AutoTurret.h"

#include "enemies/BaseEnemy.h"
#include "presentation/AudioManager.h"
#include "run/EnemyManager.h"
#include "run/PoolManager.h"
#include "ship/Bullet.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void AutoTurret::Update() {
    if (ShipMain::dead) {
        Destroy(gameObject());
        return;
    }
    if (ShipMain* ship = ShipMain::instance.get())
        transform().SetPosition(ship->transform().position());
    FindTarget();
    if (target) {
        const vec2 to = vec2(target->transform().position() - transform().position());
        angleToTarget = QuatZ(DirectionAngle(to) - 90.0f);
        transform().SetRotation(
            Slerp(transform().rotation(), angleToTarget, Time::deltaTime * kTurnRate));
    }
    shootTimer += Time::deltaTime;
    if (shootTimer > kShotEvery) {
        Shoot();
        shootTimer = 0.0f;
    }
}

void AutoTurret::FindTarget() {
    const EnemyManager* reg = EnemyManager::instance.get();
    if (!reg) return;
    float closest = kFarthest;
    GameObject* best = nullptr;
    for (const Ref<BaseEnemy>& e : reg->enemiesOnScreenScripts) {
        if (e && e->distanceFromPlayer < closest) {
            closest = e->distanceFromPlayer;
            best = &e->gameObject();
        }
    }
    // With nothing in reach it keeps aiming where it last did.
    if (best) target = best;
}

void AutoTurret::Shoot() {
    if (myAnim) myAnim->SetTrigger("fire");
    PoolManager* pools = PoolManager::instance.get();
    if (tip && pools) {
        GameObject* shot = pools->pools["bullets"].GetObject(tip->position(), tip->rotation());
        if (shot) {
            if (auto* bullet = shot->GetComponent<Bullet>()) bullet->SetStats(turretStats);
            if (shotHue >= 0.0f) shot->SendMessage("TintHue", shotHue);
        }
    }
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("WarpGunFire");
}

}  // namespace soul
