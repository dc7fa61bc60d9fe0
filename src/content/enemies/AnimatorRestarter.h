#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"

namespace soul {

/// Starts an animator over each time its object is switched on: a pooled enemy comes back in
/// its default state with no trigger left over from its last life (a "dead" set in the frame
/// it was switched off would otherwise kill it again at once).
class AnimatorRestarter : public platform::Component {
  public:
    platform::Ref<platform::Animator> anim;

    void OnEnable() override;
};

}  // namespace soul
