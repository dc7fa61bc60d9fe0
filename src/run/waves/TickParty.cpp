/*
 * Spawns ticks one by one, each after a pause that depends on the difficulty.
 */
#include "run/waves/TickParty.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine TickParty::WaveRoutine() {
    Opening(myDifficulty / 2 + 1, 8, 40, 30);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty / 2 + 1; ++i) {
        const int side = Random::RangeInt(EnemySpawner::kTop, EnemySpawner::kRight);
        co_await WaitForSeconds(PartyWait(myDifficulty));
        // Offset 0 is the wall's middle. Difficulty 10 gives 6 ticks, matching both the count
        // given to Opening and the cap.
        links().SpawnSpecificEnemy("tick", 0.0f, side);
    }
}

int TickParty::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    return enemyType == "tick" ? difficulty / 2 + 1 : 0;
}

}  // namespace soul
