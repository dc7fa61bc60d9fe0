#pragma once

#include <memory>

#include "enemies/GripEnemy.h"
#include "platform/core/AnimationCurve.h"

namespace soul {

/// A gripper of random size that creeps while the ship looks away and rushes when it is
/// seen, or when the ship is in trouble.
class CreeperEnemy : public GripEnemy {
  public:
    bool charging = false;
    /// From a uniform draw in 0..1 to the creeper's scale.
    platform::AnimationCurve sizeScaler;
    std::shared_ptr<const platform::AudioClip> runSound;
    platform::Ref<platform::AudioSource> runPlayer;

    void AdditionalStartFunctions() override;
    void GripEnemyMove() override;
    void PlayerIsDead() override;
    /// A footstep, from its animation.
    void Step();
    void Messages(platform::MessageTable& t) override;

    /// Degrees either side of the ship's facing inside which the creeper counts as seen.
    static constexpr float kSeenAngle = 120.0f;
};

}  // namespace soul
