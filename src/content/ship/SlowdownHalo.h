#pragma once

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

class ShipTimeSheild;

/// The time shield's look: a clock-faced ring at the shield's reach that fades in while the
/// game runs slow, ticking backwards, and fades out when it lets go. Fades in real time, so
/// it shows the same under any time scale.
class SlowdownHalo : public platform::Component {
  public:
    platform::Ref<ShipTimeSheild> sheild;
    platform::Ref<platform::SpriteRenderer> ring;
    platform::Ref<platform::SpriteRenderer> dial;
    platform::Ref<platform::SpriteRenderer> haze;

    /// 0 hidden, 1 fully shown.
    float shown() const { return shown_; }

    void LateUpdate() override;

  private:
    float shown_ = 0.0f;
    float turn_ = 0.0f;
};

}  // namespace soul
