#pragma once

#include "enemies/BaseEnemy.h"

namespace soul {

/// A small bomb that runs at the ship and, once next to it, stops and plays its "explosion";
/// the animation ends by calling OnDeath: drops, a "boom" and gone.
class TickEnemy : public BaseEnemy {
  public:
    bool charging = false;

    void AdditionalStartFunctions() override;
    void IdleMove() override;
    /// No death animation: drops, the "boom" effect, switched off at once.
    void OnDeath() override;
    void PlayerIsDead() override {}
    void Messages(platform::MessageTable& t) override;

    static constexpr float kRunSpeed = 10.0f;
};

}  // namespace soul
