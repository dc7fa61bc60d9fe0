#pragma once

#include <string>
#include <vector>

#include "run/BaseWave.h"

namespace soul {

/// A wave that rolls its own mix from a designer table of enemy kinds. The table and the
/// weighted pool it gives at the wave's difficulty are here; hazards that breed enemies
/// (the white blood cell) draw from the same pool.
class RandomWave : public BaseWave {
  public:
    struct Enemy {
        /// An enemy pool name.
        std::string name;
        int baseChance = 0;
        /// Extra weight per difficulty point.
        float difficultyFactor = 0.0f;
        /// Share of the wave's danger budget one such enemy takes.
        int danger = 1;
        /// Used only at difficulties above this.
        int minDif = 0;
    };

    std::vector<Enemy> enemies;
    bool Endless = false;
    std::vector<Enemy> spawnPool;

    /// The weighted pool at `myDifficulty`: each kind above its `minDif` appears
    /// R(difficultyFactor x d) + baseChance + 1 times, in table order.
    std::vector<Enemy> CreateEnemyPool() const;
};

}  // namespace soul
