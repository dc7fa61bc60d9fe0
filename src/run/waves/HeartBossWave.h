#pragma once

#include "run/BaseWave.h"

#include "platform/anim/Animator.h"

namespace soul {

/// The heart boss's wave: the heart spawner's animation brings the boss in.
class HeartBossWave : public BaseWave {
  public:
    platform::Ref<platform::Animator> heartSpawner;

    platform::Routine WaveRoutine() override;
};

}  // namespace soul
