#pragma once

#include "run/BaseWave.h"

namespace soul {

/// The snake boss's wave: the boss itself ends the chapter.
class SnakeBoy : public BaseWave {
  public:
    /// The snake boss's template; empty, nothing is created.
    platform::Prefab snakeBoy;
    platform::vec3 position{0.0f};
    platform::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    platform::Routine WaveRoutine() override;
};

}  // namespace soul
