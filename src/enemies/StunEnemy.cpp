/*
 * Turns contact with the ship into a stun, using this enemy's own settings.
 */
#include "enemies/StunEnemy.h"

namespace soul {

void StunEnemy::ShipHit() {
    Stun(stunLength, stunDamage, kStunForce);
}

}  // namespace soul
