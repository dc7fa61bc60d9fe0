#include "run/HoleSpawner.h"

#include <algorithm>

#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

void HoleSpawner::Start() {
    rw = FindObjectOfType<RandomWave>();
    WaveLinks::Get().SetEnemyCounter(-1);
}

void HoleSpawner::Update() {
    const float dt = Time::deltaTime;
    spawnTimer += dt;
    if (spawnTimer > spawnTarget) {
        spawnTimer = 0.0f;
        spawnTarget = std::clamp(spawnTarget - 0.1f, 1.0f, 10.0f);
        HoleSpawn();
        if (ps) ps->Play();
        if (ps2) ps2->Play();
    }
    wallSpawnTimer += dt;
    if (wallSpawnTimer > wallTarget) {
        wallSpawnTimer = 0.0f;
        wallTarget = std::clamp(spawnTarget - 0.1f, 0.5f, 10.0f);
        WallSpawn();
    }
}

bool HoleSpawner::Draw(RandomWave::Enemy& kind) {
    if (!rw) return false;
    rw->myDifficulty = kHoleDifficulty;
    spawnPool = rw->CreateEnemyPool();
    if (spawnPool.empty()) return false;
    kind =
        spawnPool[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(spawnPool.size()) - 1))];
    return true;
}

void HoleSpawner::HoleSpawn() {
    RandomWave::Enemy kind;
    if (!Draw(kind)) return;
    WaveLinks::Get().TakeEnemy(kind.name, transform().position(), transform().rotation());
}

void HoleSpawner::WallSpawn() {
    RandomWave::Enemy kind;
    if (!Draw(kind)) return;
    // Top, bottom or left: never the right wall.
    const int side = Random::RangeInt(1, 3);
    WaveLinks::Get().SpawnSpecificEnemy(kind.name, static_cast<float>(Random::RangeInt(-10, 9)),
                                        side);
}

}  // namespace soul
