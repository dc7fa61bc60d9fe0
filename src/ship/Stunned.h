#pragma once

#include "ship/BaseWeapon.h"

namespace soul {

/// The special weapon "stunned": takes over while the ship spins from a blow; taps steer it,
/// a little faster each time, and the delayed "Reinable" gives the controls back.
class Stunned : public BaseWeapon {
  public:
    /// Replaces the base's: the stats and the ship's picture stay as they are.
    void OnEnable() override;
    void OnDisable() override;
    void GoodClick(platform::vec3 cursor) override;
    /// Cancels a pending return and schedules "Reinable" after `stunTime` game seconds.
    void ReinableIn(float stunTime) override;
    /// Back to the ship's previous ordinary weapon.
    void Reinable();
    void Messages(platform::MessageTable& t) override;

    float steeringSpeed() const { return speed; }

    static constexpr float kTargetTimeScale = 0.8f;

  private:
    float speed = 1.0f;
    float escapePower = 0.0f;
};

}  // namespace soul
