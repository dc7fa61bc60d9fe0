#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"

namespace soul {

/// The component of every pooled particle effect: colours and sizes it, and returns it to
/// its pool (switches it off) once it has been out for `lifespan`.
class ParticleHelper : public platform::Component {
  public:
    /// Game seconds the effect stays out each time it is switched on.
    float lifespan = 1.0f;
    std::vector<platform::Ref<platform::ParticleSystem>> particles;

    /// Every particle system's start colour becomes `colour`.
    void SetColor(platform::vec4 colour);
    /// The effect's local scale (callers pass the same value on all three axes).
    void SetSize(platform::vec3 size);
    void Disable();

    void Awake() override;
    void OnEnable() override;

  private:
    platform::Routine Expire(float seconds);
    /// The systems' designed particle sizes, so a resized effect keeps its proportions.
    std::vector<platform::MinMaxFloat> baseSizes_;
};

}  // namespace soul
