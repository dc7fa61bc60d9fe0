#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

/// The special weapon "escape": takes over while an enemy grips the ship. The grip drags the
/// ship back to where it was caught; every tap pulls harder toward the touch.
class EscapeWeapon : public BaseWeapon {
  public:
    /// The pulling speed built up by taps.
    float escapeForce = 0.0f;

    /// Replaces the base's: the stats and the ship's picture stay as they are.
    void OnEnable() override;
    void OnDisable() override;
    void OnIdle() override;
    void GoodClick(platform::vec3 cursor) override;

    static constexpr float kTimeScale = 0.3f;
    static constexpr int kPriority = 2;

  private:
    float escapePower = 0.0f;
};

}  // namespace soul
