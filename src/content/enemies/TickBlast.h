#pragma once

#include "platform/core/Core.h"

namespace soul {

class TickEnemy;

/// The tick's blast, called by the end of its "explosion" animation: throws and stuns a ship
/// caught in it, hurts the enemies around it, then the tick dies (drops, "boom", gone).
class TickBlast : public platform::Component {
  public:
    platform::Ref<TickEnemy> tick;
    /// World units from the tick.
    float radius = 2.0f;
    /// What the blast does to the ship: as every enemy blast, stun 1 s, force 50, damage 5.
    float stunLength = 1.0f;
    float stunForce = 50.0f;
    float stunDamage = 5.0f;
    /// To every other enemy inside the radius, through the register.
    float enemyDamage = 5.0f;
    float enemyForce = 30.0f;

    void Detonate();
    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
