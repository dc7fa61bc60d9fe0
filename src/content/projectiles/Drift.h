#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Rigidbody2D.h"

namespace soul {

/// Content motion for a pooled puff: launched along its facing each time it comes out of its
/// pool, slowing as it goes, with its animator started over.
class Drift : public platform::Component {
  public:
    platform::Ref<platform::Rigidbody2D> body;
    /// World units per second at launch.
    float speed = 0.0f;
    /// Fraction of the speed lost per game second (exponential).
    float drag = 0.0f;

    void OnEnable() override;
    void Update() override;
};

}  // namespace soul
