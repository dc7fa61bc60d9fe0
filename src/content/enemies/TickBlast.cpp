/*
 * Blows up a tick, by direct call or by the "Detonate" message: it stuns the ship and hits the
 * other listed enemies within one radius, then kills the tick.
 */
#include "content/enemies/TickBlast.h"

#include "enemies/TickEnemy.h"
#include "run/EnemyManager.h"
#include "ship/ShipMain.h"

namespace soul {

using platform::vec2;

void TickBlast::Detonate() {
    // A tick that is already dead does not blast again.
    if (!tick || !tick->alive) return;
    const vec2 at(tick->transform().position());
    ShipMain* ship = ShipMain::instance.get();
    if (ship && !ShipMain::dead && glm::length(vec2(ship->transform().position()) - at) <= radius) {
        ship->Stun(at, stunLength, stunForce, stunDamage);
    }
    if (EnemyManager* reg = EnemyManager::instance.get()) {
        // A copy: a blast that kills may take enemies off the list while it walks it.
        const auto others = reg->enemiesOnScreen;
        for (const auto& other : others) {
            // Skips empty entries and the tick itself, which dies through OnDeath below instead.
            if (!other || other.get() == &tick->gameObject()) continue;
            if (glm::length(vec2(other->transform().position()) - at) > radius) continue;
            reg->HitEnemy(*other, enemyDamage, enemyForce, 0.0f, at);
        }
    }
    // Comes last because the steps above still use the tick's object and position.
    tick->OnDeath();
}

void TickBlast::Messages(platform::MessageTable& t) {
    t.on("Detonate", &TickBlast::Detonate);
}

}  // namespace soul
