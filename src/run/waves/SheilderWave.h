#pragma once

#include "run/BaseWave.h"

namespace soul {

/// Four sheilders at once, one per wall; the first counted loss ends the wave.
class SheilderWave : public BaseWave {
  public:
    platform::Routine WaveRoutine() override;
    int GetEnemyCap(int difficulty, const std::string& enemyType) const override;
};

}  // namespace soul
