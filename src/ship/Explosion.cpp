#include "ship/Explosion.h"

#include "ship/DamagePipeline.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {
// Every blast throws the ship the same way, its own included.
constexpr float kShipStunLength = 1.0f;
constexpr float kShipThrowForce = 50.0f;
constexpr float kShipDamage = 5.0f;
constexpr float kEnemyTimeStop = 0.1f;
}  // namespace

void Explosion::OnEnable() {
    transform().SetLocalPosition(vec3(0.0f));
    DamagePipeline::Rewind(gameObject());
}

void Explosion::OnTriggerEnter2D(Collider2D& other) {
    if (other.isTrigger()) return;
    GameObject& hit = other.gameObject();
    const vec2 at(transform().position());
    const float d = enemy ? maxDamage : DamagePipeline::Outgoing(maxDamage);
    if (hit.CompareTag("ENEMY")) {
        DamagePipeline::Play("lilBlast");
        DamagePipeline::Hit(hit, d, knockback, kEnemyTimeStop, at);
    } else if (hit.CompareTag("PLAYER")) {
        if (ShipMain* ship = ShipMain::instance.get()) {
            ship->Stun(at, kShipStunLength, kShipThrowForce, kShipDamage);
        }
    }
}

void Explosion::Destroy() {
    // The pool handed out the template's root, whose child the blast is.
    Transform* root = transform().parent();
    (root ? root->gameObject() : gameObject()).SetActive(false);
}

void Explosion::Messages(MessageTable& t) {
    t.on("Destroy", &Explosion::Destroy);
}

}  // namespace soul
