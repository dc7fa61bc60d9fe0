#include "ship/Projectile.h"

#include "run/EnemyManager.h"
#include "ship/DamagePipeline.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {
constexpr float kShipThrowForce = 25.0f;
}  // namespace

void Projectile::OnEnable() {
    if (myAnim) DamagePipeline::Rewind(myAnim->gameObject());
    lifetime_ = StartRoutine(Lifetime(range));
    Fly();
}

void Projectile::SetProperties(float newSpeed, float newRange, float newDamage, float newStunLength,
                               vec4 colour) {
    speed = newSpeed;
    range = newRange;
    damage = newDamage;
    stunLength = newStunLength;
    if (myRend) myRend->color = colour;
    Fly();
    // The wait started on enabling used the template's range; the shot's own one counts now.
    if (lifetime_) StopRoutine(lifetime_);
    lifetime_ = StartRoutine(Lifetime(range));
}

void Projectile::Fly() {
    if (myRb) myRb->SetVelocity(vec2(transform().up()) * speed);
}

Routine Projectile::Lifetime(float seconds) {
    co_await WaitForSeconds(seconds);
    lifetime_ = {};
    Explode();
}

void Projectile::Explode() {
    if (lifetime_) StopRoutine(lifetime_);
    lifetime_ = {};
    if (myRb) myRb->SetVelocity(vec2(0.0f));
    // Without an explosion to play it is spent at once.
    if (!myAnim) {
        DestroyBullet();
        return;
    }
    myAnim->SetTrigger("explode");
}

void Projectile::DestroyBullet() {
    gameObject().SetActive(false);
}

void Projectile::CallOnHit(float) {
    Explode();
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    const vec2 at(transform().position());
    if (hit.CompareTag("PLAYER")) {
        ShipMain* ship = ShipMain::instance.get();
        // A ship tearing itself out of a grip is not thrown about by stray shots.
        if (ship && !ship->gripped) ship->Stun(at, stunLength, kShipThrowForce, damage);
        Explode();
    } else if (hit.CompareTag("WALL")) {
        Explode();
    } else if (hit.CompareTag("ENEMY")) {
        // Enemy shots hurt other enemies too, without the ship's modifiers.
        EnemyManager* enemies = EnemyManager::instance.get();
        if (!enemies || !enemies->HitEnemy(hit, damage, stunLength, 0.0f, at)) {
            hit.SendMessage("CallOnHit", damage);
        }
        Explode();
    }
}

void Projectile::Messages(MessageTable& t) {
    t.on("DestroyBullet", &Projectile::DestroyBullet);
    t.on("CallOnHit", &Projectile::CallOnHit);
}

}  // namespace soul
