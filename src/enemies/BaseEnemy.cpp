#include "enemies/BaseEnemy.h"

#include "run/EnemyManager.h"
#include "ship/ShipMain.h"

namespace soul {

void BaseEnemy::OnEnable() {
    distanceFromPlayer = kFarFromShip;
    health = maxHealth;
    active = false;
    alive = true;
    if (EnemyManager::instance) EnemyManager::instance->AddEnemy(gameObject());
    AdditionalStartFunctions();
    StartRoutine(WakeUp(innactiveTime));
}

void BaseEnemy::OnDisable() {
    distanceFromPlayer = 100.0f;
    if (EnemyManager::instance) EnemyManager::instance->RemoveEnemyFromList(gameObject());
}

platform::Routine BaseEnemy::WakeUp(float delay) {
    co_await platform::WaitForSeconds(delay);
    active = true;
}

void BaseEnemy::Update() {
    if (ShipMain::dead) {
        if (active) PlayerIsDead();
        return;
    }
    if (active && alive) IdleMove();
}

void BaseEnemy::InflictDamage(float damage, float /*knockback*/, float /*timeStop*/,
                              platform::vec2 /*bullet*/) {
    if (invinsible) return;
    health -= damage;
    if (health <= 0.0f && alive) OnDeath();
}

void BaseEnemy::OnDeath() {
    alive = false;
}

void BaseEnemy::Silence() {
    silenced = true;
}

void BaseEnemy::DestroyEnemy() {
    gameObject().SetActive(false);
}

void BaseEnemy::Messages(platform::MessageTable& t) {
    t.on("DestroyEnemy", &BaseEnemy::DestroyEnemy);
}

}  // namespace soul
