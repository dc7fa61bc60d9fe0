/*
 * Spawns creepers in rounds of four, one per wall, with a pause before each round that depends on
 * the difficulty.
 */
#include "run/waves/CreeperParty.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine CreeperParty::WaveRoutine() {
    // Four creepers per round times the loop's rounds: difficulty 10 gives 6 rounds, so 24. Adding
    // a spawn to the loop means changing the factor 4 as well.
    Opening(4 * (myDifficulty / 2 + 1), 8, 30, 20);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty / 2 + 1; ++i) {
        co_await WaitForSeconds(SlowWait(myDifficulty));
        links().SpawnSpecificEnemy("creeper", Position(-10, 9), EnemySpawner::kTop);
        links().SpawnSpecificEnemy("creeper", Position(-10, 9), EnemySpawner::kBottom);
        links().SpawnSpecificEnemy("creeper", Position(-8, 7), EnemySpawner::kLeft);
        links().SpawnSpecificEnemy("creeper", Position(-8, 7), EnemySpawner::kRight);
    }
}

int CreeperParty::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "creeper" ? R(50, difficulty) * 4 + 1 : 0;
}

}  // namespace soul
