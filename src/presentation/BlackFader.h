#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"

namespace soul {

/// Fades the scene in from black on its first frame.
class BlackFader : public platform::Component {
  public:
    /// Has the trigger "fadeIn".
    platform::Ref<platform::Animator> fadeAnim;

    void Start() override;
};

}  // namespace soul
