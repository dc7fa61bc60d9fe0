#pragma once

#include <memory>

#include "platform/anim/AnimatedTarget.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"

namespace soul {

/// The opacity of a UI graphic as an animated float, "alpha": the black curtain, and the
/// veils and texts that fade away.
class ScreenFade : public platform::Component, public platform::AnimatedTarget {
  public:
    platform::Ref<platform::Graphic> graphic;

    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& out) const override;

    /// Starts black; "fadeIn" clears it, "fadeOut" darkens it again (real-time clips).
    static std::shared_ptr<const platform::AnimatorController> Controller();

    static constexpr float kFadeInSeconds = 1.2f;
    static constexpr float kFadeOutSeconds = 1.5f;
};

}  // namespace soul
