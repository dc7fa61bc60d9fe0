#pragma once

#include "economy/BaseCollectable.h"

namespace soul {

/// The health pickup: gives the ship back health points, up to its maximum.
class HealthDrop : public BaseCollectable {
  public:
    /// Health points, read from "healthPotency" at activation.
    float potency = 5.0f;

    void OnPlayerContact() override;
    void AdditionalStartFunctions() override;
};

}  // namespace soul
