#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The health of an object built from many colliders (a boss, an armoured enemy): damage
/// from all of its weak points is pooled and taken off twice a second, at most `damageLimit`
/// at a time, so no burst of hits can melt it. At or below 0 it sends "Death" to its own
/// object at every tick.
class StandaloneHealthManager : public platform::Component {
  public:
    float MaxHealth = 10.0f;
    /// The most taken off in one tick; the rest of that tick's damage is lost.
    float damageLimit = 2.5f;
    float health = 0.0f;

    void AddDamage(float damage);
    /// Damage waiting for the next tick.
    float pendingDamage() const { return damageBuildUp; }

    void OnEnable() override;

    /// Game seconds between two ticks.
    static constexpr float kTick = 0.5f;

  private:
    platform::Routine Tick();
    float damageBuildUp = 0.0f;
};

}  // namespace soul
