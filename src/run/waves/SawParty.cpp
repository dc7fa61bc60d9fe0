#include "run/waves/SawParty.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine SawParty::WaveRoutine() {
    Opening(myDifficulty / 2 + 1, 8, 40, 30);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty / 2 + 1; ++i) {
        co_await WaitForSeconds(SlowWait(myDifficulty));
        links().SpawnSpecificEnemy("saw", Position(-10, 9), EnemySpawner::kTop);
    }
}

// The saw pool itself grows on demand; the cap names the creeper pool.
int SawParty::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "creeper" ? R(50, difficulty) * 4 + 1 : 0;
}

}  // namespace soul
