#pragma once

#include "run/BaseWave.h"

namespace soul {

/// Runners from the left and right walls, one every half second.
class RunnerToTheSide : public BaseWave {
  public:
    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
