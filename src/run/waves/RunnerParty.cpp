/*
 * Spawns runners in rounds of four, one per wall, with three seconds of game time before each
 * round.
 */
#include "run/waves/RunnerParty.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine RunnerParty::WaveRoutine() {
    // Counts four runners for each pass of the loop below: difficulty 10 gives 6 passes and 24
    // runners. Both expressions have to change together.
    Opening(4 * (myDifficulty / 2 + 1), 8, 30, 20);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty / 2 + 1; ++i) {
        co_await WaitForSeconds(3.0f);
        links().SpawnSpecificEnemy("runner", Position(-10, 9), EnemySpawner::kTop);
        links().SpawnSpecificEnemy("runner", Position(-10, 9), EnemySpawner::kBottom);
        links().SpawnSpecificEnemy("runner", Position(-8, 7), EnemySpawner::kLeft);
        links().SpawnSpecificEnemy("runner", Position(-8, 7), EnemySpawner::kRight);
    }
}

int RunnerParty::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "runner" ? (difficulty / 2) * 4 + 1 : 0;
}

}  // namespace soul
