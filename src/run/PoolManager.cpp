#include "run/PoolManager.h"

#include "ship/Projectile.h"

namespace soul {

using platform::ContentError;
using platform::GameObject;

GenericPool& PoolManager::PoolSet::operator[](const std::string& name) const {
    auto it = byName_.find(name);
    // Uses find, so asking for an unknown name adds no entry to the map.
    if (it == byName_.end() || !it->second) {
        throw ContentError("pool '" + name + "' is not among the " + setName_ + " pools");
    }
    return *it->second;
}

void PoolManager::PoolSet::Add(const poolStats& stats) {
    if (!stats.pool) throw ContentError(setName_ + " pool '" + stats.name + "' has no pool");
    // emplace keeps the first entry when the name is taken and reports that in second, so a
    // duplicate throws instead of replacing a pool.
    if (!byName_.emplace(stats.name, stats.pool).second) {
        throw ContentError(setName_ + " pool '" + stats.name + "' is listed twice");
    }
}

const PoolManager::Names& PoolManager::NamesInUse() {
    // Each feature that takes from a pool by name adds its names here as it lands.
    static const Names names{
        .objects = {"growths", "coins", "health", "ammo", "bullets", "clicks", "flame", "rails",
                    "grenade", "grenade-explosion", "kamikaze-explosion", "enemy-grenade", "spit"},
        .effects = {"burst", "explosion", "spurt", "sparkle", "boom", "red-hit"},
        // The waves' kinds, the saws a sheilder releases, the nanobots' offspring, the maces.
        .enemies = {"runner", "chaser", "charger", "creeper", "tick", "saw", "sheilder", "mace",
                    "nanobot"},
    };
    return names;
}

void PoolManager::Awake() {
    instance = this;
    for (const poolStats& p : objPoolHolder) pools.Add(p);
    for (const poolStats& p : effectPoolHolder) effectPools.Add(p);
    for (const poolStats& p : enemyPoolHolder) enemyPools.Add(p);
}

void PoolManager::OnDestroy() {
    // Only the current holder clears the reference, so a registry destroyed after its successor
    // woke leaves the new one in place.
    if (instance.get() == this) instance.reset();
}

GameObject* PoolManager::GetEnemyOfType(const std::string& type, platform::vec3 position,
                                        platform::quat rotation) {
    return enemyPools[type].GetObject(position, rotation);
}

GameObject* PoolManager::GetProjectile(platform::vec3 position, platform::quat rotation,
                                       float newSpeed, float newRange, float newDamage,
                                       float newStunLength, platform::vec4 colour) {
    if (!projectilePool) throw ContentError("the pool registry has no projectile pool");
    GameObject* shot = projectilePool->GetObject(position, rotation);
    if (shot) {
        // The copy is already switched on here and, if reused, may still carry its previous shot's
        // values, so they are set before it is returned.
        shot->GetRequiredComponent<Projectile>().SetProperties(newSpeed, newRange, newDamage,
                                                               newStunLength, colour);
    }
    return shot;
}

void PoolManager::PopulateEnemyPools() {
    for (const auto& [name, pool] : enemyPools.entries()) {
        // Appends instead of topping up: a filled pool with poolSize 10 goes from 10 copies to 20.
        if (pool) pool->populatePools();
    }
}

}  // namespace soul
