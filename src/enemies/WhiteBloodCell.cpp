#include "enemies/WhiteBloodCell.h"

#include "run/PoolManager.h"
#include "run/WaveManager.h"
#include "run/waves/RandomWave.h"

namespace soul {

using namespace platform;

void WhiteBloodCell::Update() {
    if (shm && shm->health < 0.0f && myAnim) myAnim->SetTrigger("death");
}

void WhiteBloodCell::SpawnEnemy() {
    rw = FindObjectOfType<RandomWave>();
    if (rw) {
        rw->myDifficulty = WaveManager::difficulty;
        spawnPool.clear();
        for (const RandomWave::Enemy& e : rw->CreateEnemyPool()) spawnPool.push_back(e.name);
    }
    if (spawnPool.empty() || !PoolManager::instance) return;
    // A fresh bound after every release: 3 with chance 1/3, 4 with 4/9, 5 with 2/9.
    int released = 0;
    int bound = 0;
    do {
        const int pick = Random::RangeInt(0, static_cast<int>(spawnPool.size()) - 1);
        PoolManager::instance->GetEnemyOfType(spawnPool[static_cast<size_t>(pick)],
                                              transform().position(), transform().rotation());
        ++released;
        bound = Random::RangeInt(kFewest, kMost);
    } while (released < bound);
}

void WhiteBloodCell::DestroyCell() {
    gameObject().SetActive(false);
}

void WhiteBloodCell::Messages(MessageTable& t) {
    t.on("SpawnEnemy", &WhiteBloodCell::SpawnEnemy);
    t.on("DestroyCell", &WhiteBloodCell::DestroyCell);
}

}  // namespace soul
