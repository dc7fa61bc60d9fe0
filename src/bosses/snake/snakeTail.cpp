/*
 * Links a segment to the head and the ship. Shots add to the head's pooled damage, a collision
 * stuns the ship, and trigger contacts are counted twice, on the ship and in closeCounted_, so
 * that this segment can take back exactly what it added.
 */
#include "bosses/snake/snakeTail.h"

#include "bosses/snake/SnakeHead.h"
#include "platform/physics/Collision2D.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {
constexpr float kHitParticleSize = 0.3f;
}  // namespace

void snakeTail::CallOnHit(float damage) {
    if (!head) return;
    // Goes round the head's InflictDamage, so a hit on the tail brings particles but no freeze or
    // shake.
    head->damageBuildUp += damage;
    head->SpawnParticles(transform(), head->HitColour(), kHitParticleSize);
}

void snakeTail::Stun(float stunLength, float stunDamage) {
    ShipMain* ship = ShipMain::instance.get();
    // The escape weapon is active exactly while the ship is gripped.
    if (!ship || ship->gripped) return;
    ship->Stun(vec2(transform().position()), stunLength, kStunForce, stunDamage);
}

void snakeTail::Death() {
    platform::Destroy(gameObject());
}

void snakeTail::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("PLAYER")) Stun(1.0f, 1.0f);
}

void snakeTail::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag("PLAYER")) return;
    if (ShipMain* ship = ShipMain::instance.get()) {
        ++ship->additionalCloseObjects;
        ++closeCounted_;
    }
}

void snakeTail::OnTriggerExit2D(Collider2D& other) {
    // An exit that comes after OnDisable has settled the count finds 0 and is ignored, which keeps
    // the ship's count from being lowered twice.
    if (!other.gameObject().CompareTag("PLAYER") || closeCounted_ == 0) return;
    if (ShipMain* ship = ShipMain::instance.get()) ship->additionalCloseObjects -= 1;
    --closeCounted_;
}

void snakeTail::OnDisable() {
    // A segment that goes while the ship is inside it gets no exit call.
    if (ShipMain* ship = ShipMain::instance.get()) ship->additionalCloseObjects -= closeCounted_;
    closeCounted_ = 0;
}

void snakeTail::Messages(MessageTable& t) {
    t.on("CallOnHit", &snakeTail::CallOnHit);
    t.on("Death", &snakeTail::Death);
}

}  // namespace soul
