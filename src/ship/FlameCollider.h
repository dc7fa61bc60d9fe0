#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "state/StatsHolder.h"

namespace soul {

/// One puff of the flame thrower, from the pool "flame": grows from `startSize` to `endSize`
/// over its `lifetime` and burns each enemy it enters once, without knock-back.
class FlameCollider : public platform::Component {
  public:
    StatsHolder::weaponStats myStats;
    float myDamage = 0.0f;
    platform::vec2 startSize{0.5f};
    platform::vec2 endSize{2.0f};
    /// Game seconds.
    float lifetime = 0.5f;

    float age() const { return counter; }

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

  private:
    void SetSize(platform::vec2 size);

    /// Game seconds since it was switched on.
    float counter = 0.0f;
};

}  // namespace soul
