#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class AnimatorController;
class Transform;
}  // namespace platform

namespace soul {

class BaseEnemy;
class EyeScript;

/// How an enemy's eyes look; every enemy template wears them.
struct EyeLook {
    /// World units.
    float radius = 0.16f;
    platform::vec4 sclera{0.95f, 1.0f, 1.0f, 1.0f};
    platform::vec4 pupil{0.02f, 0.02f, 0.06f, 1.0f};
    bool blinks = true;
    float lookRate = 6.0f;
    /// Drawn above the body's sorting order.
    int sortingOrder = 12;
};

/// The eyes' controller: bool "excited" widens the eye and shrinks the pupil; "blinkStart"
/// shuts the lid and "blinkEnd" opens it again, back to wide or calm as "excited" says.
std::shared_ptr<const platform::AnimatorController> EyeController();

/// One eye under `parent` at `at` (local): a neon sclera with a pupil toward its up, which
/// looks where the eye is turned.
EyeScript& BuildEye(platform::Transform& parent, platform::vec2 at, const EyeLook& look);

/// Builds an eye at each of `at` under `parent` and lists them on `enemy` in that order.
void WearEyes(BaseEnemy& enemy, platform::Transform& parent, const std::vector<platform::vec2>& at,
              const EyeLook& look = {});

}  // namespace soul
