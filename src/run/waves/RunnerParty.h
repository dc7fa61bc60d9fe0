#pragma once

#include "run/BaseWave.h"

#include <string>
#include <vector>

namespace soul {

/// Runners from all four walls at once, every three seconds.
class RunnerParty : public BaseWave {
  public:
    /// Left empty: runners only.
    std::vector<std::string> spawnPool;

    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
