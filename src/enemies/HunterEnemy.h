#pragma once

#include <memory>

#include "enemies/GripEnemy.h"

namespace soul {

/// A gripper that backs off facing the ship, then lunges at 20, on random timers.
class HunterEnemy : public GripEnemy {
  public:
    bool charging = false;
    std::shared_ptr<const platform::AudioClip> runSound;
    platform::Ref<platform::AudioSource> runPlayer;

    void AdditionalStartFunctions() override;
    void GripEnemyMove() override;
    void PlayerIsDead() override;
    /// A footstep, from its animation.
    void Step();
    void Messages(platform::MessageTable& t) override;

    static constexpr float kLungeSpeed = 20.0f;

  private:
    float chargeCounter = 0.0f;
    float chargeTarget = 0.5f;
    float prepCounter = 0.0f;
    float prepTarget = 3.0f;
};

}  // namespace soul
