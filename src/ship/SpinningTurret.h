#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "state/StatsHolder.h"

namespace soul {

/// The "spinning turret" perk's object: rides on the ship, spinning, and sprays fans of
/// three bullets when its animation calls Shoot.
class SpinningTurret : public platform::Component {
  public:
    /// The stats its bullets fly with.
    StatsHolder::weaponStats turretStats;
    /// Hue (0 to 1) its bullets are drawn in (the message "TintHue"); below 0 they keep theirs.
    float shotHue = -1.0f;
    platform::Ref<platform::Transform> tip;
    platform::Ref<platform::AudioSource> gunSound;

    /// One fan of three bullets from the tip, 25 degrees apart.
    void Shoot();

    float spin() const { return speed; }

    void OnEnable() override;
    void Update() override;
    void Messages(platform::MessageTable& t) override;

    static constexpr float kFanAngle = 25.0f;

  private:
    /// Degrees per second of game time.
    float speed = 0.0f;
};

}  // namespace soul
