#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace platform {
class AnimationClip;
class AnimatorController;
class AnimatorControllerBuilder;
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace soul {

class BaseEnemy;

/// The parts of an enemy's look that the death animation drives.
struct EnemyBodyParts {
    /// "Body": the enemy's sprite (`myRend`); eyes go under it.
    platform::SpriteRenderer& body;
    /// "Flash": a white burst, unseen until the death.
    platform::SpriteRenderer& flash;
};

/// The death every enemy template reuses: a white flash, a short swell and a shrink to
/// nothing, then "DestroyEnemy" switches the enemy off. Seconds.
inline constexpr float kDeathLength = 0.4f;

/// Adds the shared states to a template's own controller: "idle" (the default unless the
/// template says otherwise) and "dead", entered from any state by the trigger "dead".
void AddDeathStates(platform::AnimatorControllerBuilder& b);
/// A controller with only the shared states.
std::shared_ptr<const platform::AnimatorController> EnemyDeathController();
/// The shared states plus a default `rest` state that the trigger named `act` leaves for the
/// state `act`, which plays once and returns to `rest`.
std::shared_ptr<const platform::AnimatorController> TriggeredActController(
    const std::string& rest, std::shared_ptr<const platform::AnimationClip> restClip,
    const std::string& act, std::shared_ptr<const platform::AnimationClip> actClip);
/// The shared states plus a default `off` state and an `on` state, held while the bool
/// `flag` is true.
std::shared_ptr<const platform::AnimatorController> FlagController(
    const std::string& flag, const std::string& off,
    std::shared_ptr<const platform::AnimationClip> offClip, const std::string& on,
    std::shared_ptr<const platform::AnimationClip> onClip);

/// Gives `enemy`'s object its drawn body (a glow halo, the sprite and the flash) and an
/// animator with `controller` (EnemyDeathController by default) that starts over on every
/// switch-on; fills `myRend` and `myAnim`.
EnemyBodyParts WearBody(BaseEnemy& enemy, const platform::Sprite& sprite, platform::vec4 colour,
                        float radius,
                        std::shared_ptr<const platform::AnimatorController> controller = nullptr);

}  // namespace soul
