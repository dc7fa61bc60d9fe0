#pragma once

#include "run/BaseWave.h"

namespace soul {

/// A narrow corridor: runner pairs from the sides while chasers come from above and below.
class RunnerCorridor : public BaseWave {
  public:
    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;

  private:
    platform::Routine ChaserRoutine();
};

}  // namespace soul
