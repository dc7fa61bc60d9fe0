#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Stands in for a pickup until pickups exist: it flies out along its facing, slows, hangs
/// there glowing and returns to its pool after `lifespan` game seconds.
class PlaceholderPickup : public platform::Component {
  public:
    /// World units per second at the start of the flight.
    float launchSpeed = 6.0f;
    float lifespan = 3.0f;

    void OnEnable() override;
    void Update() override;

  private:
    float age_ = 0.0f;
};

}  // namespace soul
