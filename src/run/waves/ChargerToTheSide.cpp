/*
 * Sends chargers in one at a time, half a second of game time apart, after a fixed real-time
 * delay.
 */
#include "run/waves/ChargerToTheSide.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine ChargerToTheSide::WaveRoutine() {
    // The first argument repeats the loop's bound and must change with it: at difficulty 10 both
    // give 3.
    Opening(myDifficulty / 4 + 1, 6, 30, 12);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty / 4 + 1; ++i) {
        co_await WaitForSeconds(0.5f);
        const int side = Random::RangeInt(EnemySpawner::kLeft, EnemySpawner::kRight);
        links().SpawnSpecificEnemy("charger", Position(-5, 4), side);
    }
}

int ChargerToTheSide::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "charger" ? difficulty / 4 + 1 : 0;
}

}  // namespace soul
