#pragma once

#include "run/BaseWave.h"

namespace soul {

/// Saws dropping from the top wall, quicker as the difficulty rises.
class SawParty : public BaseWave {
  public:
    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
