#pragma once

#include "platform/core/Core.h"

namespace soul {

class BarScaler;

/// The ship's health bar: its own horizontal scale is the fill. Registered as `instance`
/// while it is enabled.
class HealthBar : public platform::Component {
  public:
    static inline platform::Ref<HealthBar> instance;

    /// The ship's maximum health as last read.
    float maxHealth = 10.0f;
    /// Sizes the bar's frame from the upgrade's second value.
    platform::Ref<BarScaler> bs;

    /// Reads the maximum from the upgrade "health", gives the ship the same and resizes the
    /// frame.
    void UpdateHealth();
    void DrawBar(float health);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

}  // namespace soul
