/*
 * Sends runners in one at a time, each from the left or right wall picked afresh.
 */
#include "run/waves/RunnerToTheSide.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine RunnerToTheSide::WaveRoutine() {
    // The count equals the loop's bound, one runner per pass: difficulty 10 gives 11, the same
    // figure GetEnemyCap returns.
    Opening(myDifficulty + 1, 6, 30, 12);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty + 1; ++i) {
        co_await WaitForSeconds(0.5f);
        const int side = Random::RangeInt(EnemySpawner::kLeft, EnemySpawner::kRight);
        links().SpawnSpecificEnemy("runner", Position(-5, 4), side);
    }
}

int RunnerToTheSide::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "runner" ? difficulty + 1 : 0;
}

}  // namespace soul
