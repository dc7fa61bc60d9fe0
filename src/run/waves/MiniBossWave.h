#pragma once

#include "run/BaseWave.h"

#include <vector>

namespace soul {

/// A copy of one mini-boss template, drawn at random; it counts as one enemy.
class MiniBossWave : public BaseWave {
  public:
    std::vector<platform::Prefab> miniBosses;
    platform::vec3 position{0.0f};
    platform::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    platform::Routine WaveRoutine() override;
};

}  // namespace soul
