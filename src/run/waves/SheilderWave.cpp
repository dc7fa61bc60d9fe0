#include "run/waves/SheilderWave.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine SheilderWave::WaveRoutine() {
    Opening(1, 8, 40, 30);
    co_await WaitForSecondsRealtime(kStartWait);
    co_await WaitForSeconds(SlowWait(myDifficulty));
    for (int side = EnemySpawner::kTop; side <= EnemySpawner::kRight; ++side) {
        links().SpawnSpecificEnemy("sheilder", Position(-10, 9), side);
    }
}

// The sheilder pool itself grows on demand; the cap names the creeper pool.
int SheilderWave::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "creeper" ? R(50, difficulty) * 4 + 1 : 0;
}

}  // namespace soul
