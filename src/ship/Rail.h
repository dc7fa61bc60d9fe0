#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "state/StatsHolder.h"

namespace soul {

/// The sniper's beam, from the pool "rails": hits every enemy along it once, with the
/// weapon's knock-back and freeze; its animation ends by switching it off.
class Rail : public platform::Component {
  public:
    StatsHolder::weaponStats myStats;
    float myDamage = 0.0f;

    /// Switches the rail off, back to its pool (the end of its animation).
    void Destroy();

    void OnEnable() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
