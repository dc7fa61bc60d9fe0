#pragma once

#include "run/BaseWave.h"

namespace soul {

/// Chargers from the left and right walls.
class ChargerToTheSide : public BaseWave {
  public:
    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
