#pragma once

#include "enemies/AcidShooter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// The acid shooter's look and tell: its turret follows the ship, and over the last
/// `warnSeconds` before a spit the nozzle swells and glows and a gurgle starts, so the ship
/// has time to get out of line.
class AcidWarning : public platform::Component {
  public:
    platform::Ref<AcidShooter> shooter;
    platform::Ref<platform::Transform> turret;
    platform::Ref<platform::Transform> nozzle;
    platform::Ref<platform::SpriteRenderer> glow;
    platform::Ref<platform::AudioSource> gurgle;
    platform::Ref<platform::AudioSource> spit;
    float warnSeconds = 0.7f;

    /// 0 while calm, rising to 1 at the moment of the spit.
    float warning() const { return warning_; }

    void LateUpdate() override;

  private:
    float warning_ = 0.0f;
    float lastTimer_ = 0.0f;
};

}  // namespace soul
