/*
 * Fills a weighted pool, then spawns one enemy drawn from it per pause, at a random wall.
 */
#include "run/waves/TickCreeperParty.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine TickCreeperParty::WaveRoutine() {
    Opening(myDifficulty + 1, 8, 40, 30);
    // With both names admitted the pool has 3 entries, one tick and two creepers, so about a third
    // of the draws are ticks. GetEnemyCap's 33 and 66 follow the same split.
    spawnPool = links().CreatePool({"tick", "creeper"}, {1, 2}, myDifficulty);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty + 1; ++i) {
        const int side = Random::RangeInt(EnemySpawner::kTop, EnemySpawner::kRight);
        co_await WaitForSeconds(PartyWait(myDifficulty));
        links().SpawnEnemyFromPool(spawnPool, Position(-5, 4), side);
    }
}

int TickCreeperParty::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    if (enemyType == "tick") return R(33, difficulty) + 1;
    if (enemyType == "creeper") return R(66, difficulty) + 1;
    return 0;
}

}  // namespace soul
