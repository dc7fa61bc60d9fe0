#include "enemies/TickEnemy.h"

#include "run/PoolManager.h"

namespace soul {

void TickEnemy::AdditionalStartFunctions() {
    charging = false;
}

void TickEnemy::IdleMove() {
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    if (distanceFromPlayer > 1.0f) {
        if (!charging) SetVelocity(kRunSpeed);
        return;
    }
    if (charging) return;
    charging = true;
    if (myAnim) myAnim->SetTrigger("explosion");
    SetVelocity(0.0f);
}

void TickEnemy::OnDeath() {
    // A second kill in the same frame (a blast and a wave's end) must not drop twice.
    if (!alive) return;
    alive = false;
    SpawnItems(transform());
    if (PoolManager::instance) {
        PoolManager::instance->effectPools["boom"].GetObject(transform().position(),
                                                             transform().rotation());
    }
    DestroyEnemy();
}

void TickEnemy::Messages(platform::MessageTable& t) {
    BaseEnemy::Messages(t);
    t.on("OnDeath", &TickEnemy::OnDeath);
}

}  // namespace soul
