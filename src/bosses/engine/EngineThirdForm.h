#pragma once

#include <vector>

#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"

namespace soul {

/// What is left of the machine: small and quick, it weaves at the ship and catches it on
/// contact, now and then stopping to fire and call in nanobots. Its death ends the chapter.
class EngineThirdForm : public BaseEnemy {
  public:
    /// Degrees added to the heading toward the ship; redrawn every second.
    int offset = 0;
    /// Stands still while its guns fire.
    bool imobile = false;
    platform::Prefab deathBurst;
    /// Units per second of its weave.
    float speed = 14.0f;

    EngineThirdForm();

    void IdleMove() override;
    void PlayerIsDead() override;
    void ShipHit() override;
    /// Runs once: further hits before the object is gone start nothing.
    void OnDeath() override;

    bool dying() const { return dying_; }

    static constexpr int kDeathSouls = 100;
    static constexpr float kPurifyTime = 4.0f;

    void Start() override;

  private:
    platform::Routine Weave();
    platform::Routine Die();
    bool dying_ = false;
};

/// The third form's guns, fired by its animation.
class EngineThirdFormGuns : public platform::Component {
  public:
    platform::Ref<EngineThirdForm> EG;
    std::vector<platform::Ref<platform::Transform>> guns;

    /// Stops the form, calls in a nanobot and fires every muzzle once.
    void shoot();
    void Reactivate();

    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
