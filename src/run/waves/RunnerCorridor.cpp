/*
 * Runs two spawn loops side by side: runner pairs from left and right each second, and single
 * chasers from top or bottom every two seconds.
 */
#include "run/waves/RunnerCorridor.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine RunnerCorridor::WaveRoutine() {
    CalculateEnemyNumber(2, R(80, myDifficulty) + 1);
    Opening(myDifficulty / 2 + 1, 6, 30, 12);
    co_await WaitForSecondsRealtime(kStartWait);
    // Started without co_await, so the runner loop below goes on at once instead of waiting for
    // the last chaser.
    StartRoutine(ChaserRoutine());
    for (int i = 0; i < R(80, myDifficulty) + 1; ++i) {
        co_await WaitForSeconds(1.0f);
        links().SpawnSpecificEnemy("runner", Position(-5, 4), EnemySpawner::kLeft);
        links().SpawnSpecificEnemy("runner", Position(-5, 4), EnemySpawner::kRight);
    }
}

Routine RunnerCorridor::ChaserRoutine() {
    // At difficulty 10 this makes 6 chasers, the last one 12 game seconds after the routine
    // starts.
    for (int i = 0; i < myDifficulty / 2 + 1; ++i) {
        co_await WaitForSeconds(2.0f);
        const int side = Random::RangeInt(EnemySpawner::kTop, EnemySpawner::kBottom);
        links().SpawnSpecificEnemy("chaser", Position(-12, 11), side);
    }
}

int RunnerCorridor::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "runner" || enemyType == "chaser" ? difficulty / 2 + 1 : 0;
}

}  // namespace soul
