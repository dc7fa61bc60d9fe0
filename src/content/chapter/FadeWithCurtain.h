#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace soul {

/// A card shown on the black curtain that lifts with it: never more opaque than the curtain,
/// so it is gone once the arena shows.
class FadeWithCurtain : public platform::Component {
  public:
    platform::Ref<platform::Graphic> curtain;
    platform::Ref<platform::Graphic> graphic;

    void Awake() override;
    /// After the animators, which move the curtain.
    void LateUpdate() override;

  private:
    float alpha_ = 1.0f;
};

}  // namespace soul
