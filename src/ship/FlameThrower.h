#pragma once

#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"

namespace soul {

/// The flame thrower's nozzle on the ship: the fire, its smoke and the sparks where it licks.
class FlameThrower : public platform::Component {
  public:
    platform::Ref<platform::ParticleSystem> flame;
    platform::Ref<platform::ParticleSystem> smoke;
    platform::Ref<platform::ParticleSystem> collisions;

    /// The sound "FlameThrower" and the three effects.
    void StartFlame();
    void EndFlame();

    void Start() override;
};

}  // namespace soul
