#pragma once

#include "platform/core/Core.h"

namespace soul {

class BarScaler;

/// The fuel gauge the slow-motion and special moves draw on. Its own horizontal scale is the
/// bar's fill. Registered as `instance` while it is enabled.
class FuelCounter : public platform::Component {
  public:
    static inline platform::Ref<FuelCounter> instance;

    float maxFuel = 1.0f;
    /// While set, fuel refills at one unit per real second.
    bool recharge = true;
    /// Sizes the gauge from the upgrade's second value.
    platform::Ref<BarScaler> bs;

    /// Capacity, a full gauge and the gauge's length from the upgrade "fuel".
    void UpdateFuel();
    /// Draws `amount` per real second for this frame; true while fuel is left.
    bool UseFuel(float amount);
    /// One real frame of refill, up to the capacity.
    void Recharge();
    float fuel() const { return fuelCounter; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    float fuelCounter = 1.0f;
};

}  // namespace soul
