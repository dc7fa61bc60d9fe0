#include "run/waves/RandomWave.h"

namespace soul {

std::vector<RandomWave::Enemy> RandomWave::CreateEnemyPool() const {
    std::vector<Enemy> pool;
    for (const Enemy& kind : enemies) {
        const int n = platform::RoundHalfEven(static_cast<double>(kind.difficultyFactor) *
                                              static_cast<double>(myDifficulty));
        if (kind.minDif >= myDifficulty) continue;
        for (int i = 0; i < n + kind.baseChance + 1; ++i) pool.push_back(kind);
    }
    return pool;
}

}  // namespace soul
