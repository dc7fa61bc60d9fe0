/*
 * Builds a weighted pool once, then spawns from it at random walls, one enemy per pause.
 */
#include "run/waves/MixedParty.h"

#include "run/EnemySpawner.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine MixedParty::WaveRoutine() {
    Opening(myDifficulty + 1, 8, 40, 30);
    // Weights are numbers of copies: if the difficulty admits all three names, the pool has 7
    // entries and a runner comes up 4 times in 7. It must be filled before the loop draws from it.
    spawnPool = links().CreatePool({"runner", "chaser", "charger"}, {4, 2, 1}, myDifficulty);
    co_await WaitForSecondsRealtime(kStartWait);
    for (int i = 0; i < myDifficulty + 1; ++i) {
        const int side = Random::RangeInt(EnemySpawner::kTop, EnemySpawner::kRight);
        co_await WaitForSeconds(PartyWait(myDifficulty));
        links().SpawnEnemyFromPool(spawnPool, Position(-5, 4), side);
    }
}

int MixedParty::GetEnemyCap(int difficulty, const std::string& enemyType) const {
    if (enemyType == "runner") return R(50, difficulty) + 1;
    if (enemyType == "chaser") return R(30, difficulty) + 1;
    if (enemyType == "charger") return R(20, difficulty) + 1;
    return 0;
}

}  // namespace soul
