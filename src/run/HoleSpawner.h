#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "run/waves/RandomWave.h"

namespace soul {

/// A hole in the arena floor that keeps pushing enemies from the scene's random wave mix: out
/// of the hole itself at a quickening pace, and through the walls in between. It runs while
/// its object is on, on game time.
class HoleSpawner : public platform::Component {
  public:
    std::vector<RandomWave::Enemy> spawnPool;
    platform::Ref<RandomWave> rw;
    /// Played at every spawn out of the hole.
    platform::Ref<platform::ParticleSystem> ps, ps2;
    /// Game seconds; the first hole spawn comes when the timer passes the target.
    float spawnTimer = -12.0f;
    float spawnTarget = 6.0f;

    void Start() override;
    void Update() override;

    float wallTimer() const { return wallSpawnTimer; }
    float wallTargetNow() const { return wallTarget; }

    /// The difficulty the hole draws its mix at.
    static constexpr int kHoleDifficulty = 25;

  private:
    /// A kind drawn from the random wave's pool at the hole's difficulty; false when none.
    bool Draw(RandomWave::Enemy& kind);
    void HoleSpawn();
    void WallSpawn();

    float wallSpawnTimer = 0.0f;
    float wallTarget = 5.0f;
};

}  // namespace soul
