#include "enemies/Sheilder.h"

#include "run/EnemyManager.h"
#include "run/PoolManager.h"

namespace soul {

void Sheilder::IdleMove() {
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    SetVelocity(1.0f);
    spawnCounter += platform::Time::deltaTime;
    if (spawnCounter <= kSpawnEvery) return;
    spawnCounter = 0.0f;
    if (!PoolManager::instance) return;
    const platform::Transform& at = spawnPoint ? *spawnPoint : transform();
    // Counted first, so the wave never sees its count touch 0 between the two steps; a saw
    // the pools could not hand out is not counted, or the wave could never end.
    EnemyManager* reg = EnemyManager::instance.get();
    if (reg) ++reg->enemyCounter;
    if (!PoolManager::instance->GetEnemyOfType("saw", at.position(), at.rotation()) && reg)
        --reg->enemyCounter;
}

}  // namespace soul
