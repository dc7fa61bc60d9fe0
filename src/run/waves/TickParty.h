#pragma once

#include "run/BaseWave.h"

#include <string>
#include <vector>

namespace soul {

/// Ticks from the middle of a random wall.
class TickParty : public BaseWave {
  public:
    /// Left empty: ticks only.
    std::vector<std::string> spawnPool;

    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
