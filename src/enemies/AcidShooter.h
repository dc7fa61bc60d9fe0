#pragma once

#include "platform/core/Core.h"

namespace soul {

/// A hazard that spits a glob of acid at the ship every `fireRate` game seconds.
class AcidShooter : public platform::Component {
  public:
    float fireRate = 2.0f;
    /// The largest random turn off the aim, degrees.
    float bulletSpread = 10.0f;
    float bulletSpeed = 8.0f;
    platform::vec4 bulletColour{0.7f, 1.0f, 0.2f, 1.0f};

    /// Game seconds since the last spit: what the shooter's warning swell reads.
    float acidTimer() const { return acidTimer_; }

    void Update() override;

    static constexpr float kRange = 2.0f;
    static constexpr float kDamage = 2.5f;
    static constexpr float kStunLength = 0.5f;

  private:
    float acidTimer_ = 0.0f;
};

}  // namespace soul
