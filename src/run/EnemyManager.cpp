#include "run/EnemyManager.h"

#include <algorithm>

#include "enemies/BaseEnemy.h"
#include "run/GameChanger.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

using platform::GameObject;
using platform::Ref;

namespace {

constexpr float kExplosionDamage = 0.5f;
constexpr float kExplosionForce = 10.0f;

GameObject* Ship() {
    return ShipMain::instance ? &ShipMain::instance->gameObject() : nullptr;
}

}  // namespace

void EnemyManager::Awake() {
    instance = this;
}

void EnemyManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void EnemyManager::AddEnemy(GameObject& enemy) {
    enemiesOnScreen.emplace_back(&enemy);
    enemiesOnScreenScripts.emplace_back(enemy.GetComponent<BaseEnemy>());
    // Listed twice, it is found at its first place until that one goes. An entry left by a
    // destroyed enemy at the same address is stale: the new one takes it over.
    const bool listedBefore = IndexOf(enemy) >= 0;
    if (listedBefore) {
        ++duplicates_;
    } else {
        listedAs_[&enemy] = nextListed_;
    }
    listOrder_.push_back(nextListed_++);
}

int EnemyManager::IndexOf(const GameObject& enemy) const {
    auto it = listedAs_.find(&enemy);
    if (it == listedAs_.end()) return -1;
    const auto at = std::lower_bound(listOrder_.begin(), listOrder_.end(), it->second);
    if (at == listOrder_.end() || *at != it->second) return -1;
    const size_t i = static_cast<size_t>(at - listOrder_.begin());
    return enemiesOnScreen[i].get() == &enemy ? static_cast<int>(i) : -1;
}

void EnemyManager::Unlist(size_t i) {
    const GameObject* enemy = enemiesOnScreen[i].get();
    listOrder_.erase(listOrder_.begin() + static_cast<long>(i));
    listedAs_.erase(enemy);
    // A second listing of the same enemy takes over (rare: only then is there a walk).
    for (size_t k = i; duplicates_ > 0 && k + 1 < enemiesOnScreen.size(); ++k) {
        if (enemiesOnScreen[k + 1].get() == enemy) {
            listedAs_.emplace(enemy, listOrder_[k]);
            --duplicates_;
            break;
        }
    }
    enemiesOnScreen.erase(enemiesOnScreen.begin() + static_cast<long>(i));
    enemiesOnScreenScripts.erase(enemiesOnScreenScripts.begin() + static_cast<long>(i));
}

void EnemyManager::RemoveEnemyFromList(GameObject& enemy) {
    const int i = IndexOf(enemy);
    if (i < 0) return;  // never listed: nothing to count
    BaseEnemy* script = enemiesOnScreenScripts[static_cast<size_t>(i)].get();
    Unlist(static_cast<size_t>(i));
    // A scene being torn down switches everything off, the register too; that is not the
    // wave being won. An enemy destroyed during play is a loss like any other.
    if (gameObject().isDestroying()) return;
    if (script && script->trap) return;
    --enemyCounter;
    CheckEnemies();
}

void EnemyManager::CheckEnemies() {
    if (enemyCounter != 0 || ShipMain::dead) return;
    if (GameChanger::instance) GameChanger::instance->NextWave();
}

bool EnemyManager::HitEnemy(GameObject& enemy, float damage, float force, float timeStop,
                            platform::vec2 effector) {
    const int i = IndexOf(enemy);
    if (i < 0) return false;
    BaseEnemy* script = enemiesOnScreenScripts[static_cast<size_t>(i)].get();
    if (!script) return false;
    const float upgrade =
        StatsHolder::instance ? StatsHolder::instance->GetUpgradeStat("damage", 1) : 1.0f;
    script->InflictDamage(damage * upgrade, force, timeStop, effector);
    return true;
}

void EnemyManager::KillAll() {
    for (const Ref<BaseEnemy>& e : Snapshot()) {
        if (e && e->isActiveAndEnabled()) e->OnDeath();
    }
}

void EnemyManager::SilenceEnemies() {
    for (const Ref<BaseEnemy>& e : Snapshot()) {
        if (e) e->Silence();
    }
}

void EnemyManager::ShipExplosion() {
    GameObject* ship = Ship();
    const platform::vec2 at =
        ship ? platform::vec2(ship->transform().position()) : platform::vec2(0.0f);
    for (const Ref<BaseEnemy>& e : Snapshot()) {
        if (e && e->isActiveAndEnabled())
            e->InflictDamage(kExplosionDamage, kExplosionForce, 0.0f, at);
    }
}

float EnemyManager::GetDistance(const GameObject& enemy) const {
    GameObject* ship = Ship();
    if (!ship || ShipMain::dead) return BaseEnemy::kFarFromShip;
    const platform::vec2 d =
        platform::vec2(enemy.transform().position() - ship->transform().position());
    return glm::dot(d, d);
}

void EnemyManager::Update() {
    dangerCounter = 0.0f;
    for (size_t i = 0; i < enemiesOnScreenScripts.size(); ++i) {
        BaseEnemy* e = enemiesOnScreenScripts[i].get();
        if (!e) continue;
        e->distanceFromPlayer = GetDistance(e->gameObject());
        if (e->myRend && e->myRend->isVisible()) dangerCounter += e->dangerFactor;
    }
}

}  // namespace soul
