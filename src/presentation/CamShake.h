#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Shakes its own object within its parent; every hit and explosion asks for it.
class CamShake : public platform::Component {
  public:
    static inline platform::Ref<CamShake> instance;

    /// True while a shake runs (cleared by the first overlapping shake to end).
    bool shaking = false;

    /// Shakes for `duration` real seconds by up to `magnitude` world units, fading over the
    /// last quarter. Shakes overlap rather than cancel.
    void StartShake(float duration, float magnitude);

    void Awake() override;
    void OnDestroy() override;

  private:
    platform::Routine Shake(float duration, float magnitude);
};

}  // namespace soul
