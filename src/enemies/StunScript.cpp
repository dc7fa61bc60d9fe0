#include "enemies/StunScript.h"

#include "platform/physics/Collider2D.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void StunScript::Stun(vec2 position, float stunLength, float stunDamage, float stunForce) {
    if (ShipMain* ship = ShipMain::instance.get())
        ship->Stun(position, stunLength, stunForce, stunDamage);
}

void StunScript::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("PLAYER")) return;
    const vec2 at =
        collision.contactCount > 0 ? collision.GetContact(0).point : vec2(transform().position());
    Stun(at, length, damage, force);
}

// The engine reports the step a collider comes inside as an entry, not yet a stay: both
// count, so the ship is stunned at its first step inside.
void StunScript::OnTriggerEnter2D(Collider2D& other) {
    Inside(other);
}

void StunScript::OnTriggerStay2D(Collider2D& other) {
    Inside(other);
}

void StunScript::Inside(Collider2D& other) {
    if (!other.gameObject().CompareTag("PLAYER")) return;
    triggerCounter += Time::deltaTime;
    if (triggerCounter <= kRestun) return;
    triggerCounter = 0.0f;
    Stun(vec2(transform().position()), length, damage, force);
}

}  // namespace soul
