#pragma once

#include "platform/anim/AnimatedTarget.h"
#include "platform/core/Core.h"

namespace soul {

/// The kamikaze weapon's charge, shown in front of the ship while it is cocked: its own
/// animation raises `power`, and releasing it sets off a blast sized and powered by it.
class KamikazeShell : public platform::Component, public platform::AnimatedTarget {
  public:
    /// The current charge, 0 to 1.
    float power = 0.0f;
    /// The blast's damage at full charge; the weapon sets it from its stats.
    float damageBase = 0.0f;
    /// The blast's scale at full charge.
    float maxSize = 1.0f;

    /// A blast from the pool "kamikaze-explosion" at the ship's muzzle.
    void Explode();

    /// Shown again, it charges from nothing.
    void OnEnable() override;

    bool SetAnimatedFloat(std::string_view property, float value) override;
    bool GetAnimatedFloat(std::string_view property, float& out) const override;
};

}  // namespace soul
