#pragma once

#include "run/BaseWave.h"

namespace soul {

/// Chasers from the left and right walls.
class ChaserToTheSide : public BaseWave {
  public:
    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
