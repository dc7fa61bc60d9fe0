#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// Starts an animator over each time its object is switched on: a pooled enemy comes back in
/// its default state with no trigger left over from its last life (a "dead" set in the frame
/// it was switched off would otherwise kill it again at once), and with the parts its death
/// shrank and faded back at their rest look, which a default state that moves only claws or
/// eyes would never put back.
class AnimatorRestarter : public platform::Component {
  public:
    platform::Ref<platform::Animator> anim;

    /// Keeps `part`'s scale and its sprite's opacity as they are now, to come back to.
    void KeepRestLook(platform::Transform& part);

    void OnEnable() override;

  private:
    struct RestLook {
        platform::Ref<platform::Transform> part;
        platform::vec3 scale{1.0f};
        platform::Ref<platform::SpriteRenderer> sprite;
        float alpha = 1.0f;
    };
    std::vector<RestLook> rest_;
};

}  // namespace soul
