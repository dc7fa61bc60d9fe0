#include "ship/ShipMain.h"

#include <algorithm>

namespace soul {

void ShipMain::Awake() {
    instance = this;
}

void ShipMain::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ShipMain::Start() {
    dead = false;
}

void ShipMain::Update() {}

void ShipMain::InflictDamage(platform::vec2 /*attacker*/, float damage) {
    const float d = CalculateDamageModifierIn(damage);
    if (invinsible) return;
    health_ = std::clamp(health_ - d, 0.0f, maxHealth);
}

float ShipMain::CalculateDamageModifierIn(float baseDamage) {
    return invinsible ? 0.0f : baseDamage;
}

float ShipMain::CalculateDamageModifierOut(float baseDamage) {
    return baseDamage;
}

void ShipMain::Stun(platform::vec2 enemy, float /*stunLength*/, float /*force*/, float damage) {
    InflictDamage(enemy, damage);
}

void ShipMain::setGrip(platform::GameObject& gripTarg) {
    gripEnemy = &gripTarg;
}

void ShipMain::GrippedActions() {}

void ShipMain::SwitchWeapons(const std::string& /*nextName*/) {}

void ShipMain::CycleWeapons(bool /*forward*/) {}

void ShipMain::RefillHealth(float refill) {
    health_ = std::clamp(health_ + refill, 0.0f, maxHealth);
}

void ShipMain::RefillWeapons(float /*percent*/) {}

void ShipMain::Destroy() {
    gameObject().SetActive(false);
}

void ShipMain::OnCollisionEnter2D(const platform::Collision2D& /*collision*/) {}

void ShipMain::Messages(platform::MessageTable& t) {
    t.on("Destroy", &ShipMain::Destroy);
}

}  // namespace soul
