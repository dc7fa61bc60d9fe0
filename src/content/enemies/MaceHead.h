#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The head of the perk's mace: what it meets it smashes as the arena's maces do, the ship
/// included (stun 1 s, force 50, damage 3), enemies through the register (5, force 50, a
/// 0.02 s freeze); anything else tagged "ENEMY" gets "CallOnHit".
class MaceHead : public platform::Component {
  public:
    float damage = 5.0f;
    float force = 50.0f;
    float timeStop = 0.02f;

    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace soul
