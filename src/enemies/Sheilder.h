#pragma once

#include "enemies/BaseEnemy.h"

namespace soul {

/// A slow shield bearer: its shield stops the ship's bullets, and every 3 game seconds it
/// releases a saw, which the wave must kill too.
class Sheilder : public BaseEnemy {
  public:
    /// Where the saws come out.
    platform::Ref<platform::Transform> spawnPoint;

    void IdleMove() override;

    static constexpr float kSpawnEvery = 3.0f;

  private:
    float spawnCounter = 0.0f;
};

}  // namespace soul
