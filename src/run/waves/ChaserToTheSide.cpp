/*
 * Sends chasers in one at a time, half a second of game time apart, each from the left or right
 * wall.
 */
#include "run/waves/ChaserToTheSide.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine ChaserToTheSide::WaveRoutine() {
    // The count passed here and the loop's bound must stay equal: at difficulty 10 both give 8.
    Opening(myDifficulty / 2 + 3, 6, 30, 12);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty / 2 + 3; ++i) {
        co_await WaitForSeconds(0.5f);
        const int side = Random::RangeInt(EnemySpawner::kLeft, EnemySpawner::kRight);
        links().SpawnSpecificEnemy("chaser", Position(-5, 4), side);
    }
}

int ChaserToTheSide::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "chaser" ? difficulty / 2 + 3 : 0;
}

}  // namespace soul
