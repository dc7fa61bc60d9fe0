/*
 * A grenade gets its velocity once, on activation, and ends at the first collision with a wall or
 * the other side's tag. Explode then puts a pooled blast in its place, chosen by whose grenade it
 * was.
 */
#include "ship/Grenade.h"

#include "run/PoolManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void Grenade::OnEnable() {
    // The facing is read only here, so turning the grenade later does not bend its path.
    if (myRB) myRB->SetVelocity(vec2(transform().up()) * speed);
}

void Grenade::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject) return;
    const GameObject& hit = *collision.gameObject;
    if (hit.CompareTag("WALL") || (!enemy && hit.CompareTag("ENEMY")) ||
        (enemy && hit.CompareTag("PLAYER"))) {
        Explode();
    }
}

void Grenade::Explode() {
    gameObject().SetActive(false);
    PoolManager* pools = PoolManager::instance.get();
    if (!pools) return;
    const vec3 at = transform().position();
    if (enemy) {
        pools->effectPools["boom"].GetObject(at, transform().rotation());
        return;
    }
    ShipMain* ship = ShipMain::instance.get();
    // The blast takes the ship's rotation at this moment, and the grenade's own only when there is
    // no ship.
    const quat facing = ship ? ship->transform().rotation() : transform().rotation();
    pools->pools["grenade-explosion"].GetObject(at, facing);
}

void Grenade::Messages(MessageTable& t) {
    t.on("CallOnHit", &Grenade::CallOnHit);
}

}  // namespace soul
