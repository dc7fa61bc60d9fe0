#pragma once

#include "run/BaseWave.h"

#include <string>
#include <vector>

namespace soul {

/// Creepers from all four walls at once.
class CreeperParty : public BaseWave {
  public:
    /// Left empty: creepers only.
    std::vector<std::string> spawnPool;

    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
