/*
 * Deals the active weapon's damage to enemies that enter its trigger, using stats copied on
 * enabling, so a weapon switch while the beam is out does not alter it.
 */
#include "ship/Rail.h"

#include "ship/DamagePipeline.h"

namespace soul {

using namespace platform;

void Rail::OnEnable() {
    if (const StatsHolder::weaponStats* active = DamagePipeline::ActiveWeaponStats()) {
        myStats = *active;
    }
    myDamage = myStats.damage;
    DamagePipeline::Rewind(gameObject());
}

void Rail::OnTriggerEnter2D(Collider2D& other) {
    // Trigger colliders are passed over, so an enemy is hurt only through a solid collider.
    if (other.isTrigger()) return;
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag("ENEMY")) return;
    const float d = DamagePipeline::Outgoing(myDamage);
    DamagePipeline::Play("lilBlast");
    DamagePipeline::Hit(hit, d, myStats.knockback, myStats.timeStop,
                        DamagePipeline::ShipPosition(vec2(transform().position())));
}

void Rail::Destroy() {
    gameObject().SetActive(false);
}

void Rail::Messages(MessageTable& t) {
    t.on("Destroy", &Rail::Destroy);
}

}  // namespace soul
