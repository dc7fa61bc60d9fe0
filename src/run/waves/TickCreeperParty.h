#pragma once

#include "run/BaseWave.h"

#include <string>
#include <vector>

namespace soul {

/// Ticks and creepers drawn from a weighted pool, from random walls.
class TickCreeperParty : public BaseWave {
  public:
    /// The weighted pool of the current start, rebuilt at every start.
    std::vector<std::string> spawnPool;

    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
