#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "state/StatsHolder.h"

namespace soul {

/// The "precision turret" perk's object: rides on the ship, turns toward the registered
/// enemy closest to the ship and fires one bullet every five seconds of game time.
class AutoTurret : public platform::Component {
  public:
    /// Has the trigger "fire".
    platform::Ref<platform::Animator> myAnim;
    platform::Ref<platform::Transform> tip;
    /// The stats its bullets fly with.
    StatsHolder::weaponStats turretStats;
    /// Hue (0 to 1) its bullets are drawn in (the message "TintHue"); below 0 they keep theirs.
    float shotHue = -1.0f;

    const platform::GameObject* aimedAt() const { return target.get(); }

    void Update() override;

    /// Game seconds between shots.
    static constexpr float kShotEvery = 5.0f;
    /// Squared distance from the ship beyond which an enemy is never taken.
    static constexpr float kFarthest = 100000.0f;
    /// Share of the turn toward the target per game second.
    static constexpr float kTurnRate = 50.0f;

  private:
    void FindTarget();
    void Shoot();

    platform::Ref<platform::GameObject> target;
    platform::quat angleToTarget{1.0f, 0.0f, 0.0f, 0.0f};
    float shootTimer = 0.0f;
};

}  // namespace soul
