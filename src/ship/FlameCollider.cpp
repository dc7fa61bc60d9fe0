/*
 * Each activation starts a puff with the active weapon's damage, and Update widens it until its
 * lifetime is over and it switches itself off. An enemy it touches takes the same base damage
 * whatever the puff's age.
 */
#include "ship/FlameCollider.h"

#include <algorithm>

#include "ship/DamagePipeline.h"

namespace soul {

using namespace platform;

void FlameCollider::OnEnable() {
    if (const StatsHolder::weaponStats* active = DamagePipeline::ActiveWeaponStats()) {
        myStats = *active;
    }
    myDamage = myStats.damage;
    counter = 0.0f;
    SetSize(startSize);
}

void FlameCollider::SetSize(vec2 size) {
    transform().SetLocalScale(vec3(size, 1.0f));
}

void FlameCollider::Update() {
    counter += Time::deltaTime;
    // A lifetime of 0 goes straight to endSize instead of dividing by zero. With the default
    // values, 0.25 s gives t = 0.5 and a size of 1.25.
    const float t = lifetime > 0.0f ? std::min(counter / lifetime, 1.0f) : 1.0f;
    SetSize(glm::mix(startSize, endSize, t));
    if (counter > lifetime) {
        counter = 0.0f;
        gameObject().SetActive(false);
    }
}

void FlameCollider::OnTriggerEnter2D(Collider2D& other) {
    if (other.isTrigger()) return;
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag("ENEMY")) return;
    DamagePipeline::Play("lilBlast");
    const float d = DamagePipeline::Outgoing(myDamage);
    DamagePipeline::Hit(hit, d, 0.0f, 0.0f,
                        DamagePipeline::ShipPosition(vec2(transform().position())));
}

}  // namespace soul
