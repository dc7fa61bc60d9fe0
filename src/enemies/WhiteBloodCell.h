#pragma once

#include <string>
#include <vector>

#include "enemies/StandaloneHealthManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"

namespace soul {

class RandomWave;

/// A hazard, not an enemy: a pulsing cell that its animation bursts open to release three
/// to five enemies of the random wave's mix. Shot through, it dies.
class WhiteBloodCell : public platform::Component {
  public:
    /// The names of the random wave's weighted enemy entries, filled from the scene's random
    /// wave at each release; kept as set when the scene has none.
    std::vector<std::string> spawnPool;
    platform::Ref<RandomWave> rw;
    platform::Ref<StandaloneHealthManager> shm;
    /// Has the trigger "death"; its death animation ends with "DestroyCell".
    platform::Ref<platform::Animator> myAnim;

    /// Animation event: releases the burst.
    void SpawnEnemy();
    /// Animation event: the end of the death.
    void DestroyCell();

    void Update() override;
    void Messages(platform::MessageTable& t) override;

    static constexpr int kFewest = 3;
    static constexpr int kMost = 5;
};

}  // namespace soul
