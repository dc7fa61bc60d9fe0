#pragma once

#include "run/BaseWave.h"

namespace soul {

/// Spawns nothing and counts ten: it waits for enemies from other sources, a boss's minions say.
class EmptyWave : public BaseWave {
  public:
    platform::Routine WaveRoutine() override;
};

}  // namespace soul
