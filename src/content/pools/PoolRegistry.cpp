#include "content/pools/PoolRegistry.h"

#include <algorithm>

#include "content/bosses/SnakeTemplate.h"
#include "content/enemies/ArmouredTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/pickups/PickupTemplates.h"
#include "content/pools/EffectTemplates.h"
#include "content/pools/SpawnSignalTemplate.h"
#include "content/projectiles/BlastTemplates.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "content/ship/ShipPoolTemplates.h"
#include "platform/core/Core.h"
#include "run/EnemyManager.h"
#include "run/EnemySpawner.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"

namespace soul {

using platform::ContentError;
using Set = PoolEntry::Set;

const std::vector<PoolEntry>& ChapterPools() {
    // Sizes cover a busy wave; every pool may still grow, so a spike never loses a spawn.
    static const std::vector<PoolEntry> pools{
        {Set::objects, &GrowthsSignal(), 16, true},
        {Set::effects, &BurstEffect(), 12, true},
        {Set::effects, &ExplosionEffect(), 24, true},
        {Set::effects, &BoomEffect(), 4, true},
        {Set::effects, &SpurtEffect(), 8, true},
        {Set::effects, &CoreHitEffect(), 12, true},
        {Set::effects, &ArmourSparkEffect(), 12, true},
        {Set::effects, &RedHitEffect(), 8, true},
        {Set::objects, &TapMarker(), 4, true},
        // A boss's drop and a treasure burst together fit without the pool growing.
        {Set::objects, &CoinPickup(), 160, true},
        {Set::objects, &HealthPickup(), 8, true},
        {Set::objects, &AmmoPickup(), 8, true},
        {Set::effects, &SparkleEffect(), 16, true},
        // Shots and blasts: the standard gun and minigun keep a few dozen bullets out.
        {Set::objects, &BulletTemplate(), 48, true},
        {Set::objects, &FlameTemplate(), 12, true},
        {Set::objects, &RailTemplate(), 3, true},
        {Set::objects, &GrenadeTemplate(), 4, true},
        {Set::objects, &EnemyGrenadeTemplate(), 16, true},
        {Set::objects, &GrenadeExplosionTemplate(), 4, true},
        {Set::objects, &KamikazeExplosionTemplate(), 2, true},
        {Set::projectile, &EnemyShotTemplate(), 48, true},
        {Set::objects, &SnakeSpit(), 24, true},
        {Set::enemies, &RunnerTemplate(), 12, true},
        {Set::enemies, &ChaserTemplate(), 8, true},
        {Set::enemies, &ChargerTemplate(), 4, true},
        {Set::enemies, &CreeperTemplate(), 8, true},
        {Set::enemies, &TickTemplate(), 8, true},
        {Set::enemies, &SawTemplate(), 8, true},
        {Set::enemies, &SheilderTemplate(), 2, true},
        {Set::enemies, &MaceTemplate(), 5, true},
        {Set::enemies, &NanoBotTemplate(), 8, true},
        {Set::enemies, &ShooterTemplate(), 4, true},
        {Set::enemies, &ShurikenTemplate(), 4, true},
        {Set::enemies, &StalkerTemplate(), 4, true},
        {Set::enemies, &HunterTemplate(), 4, true},
        // Heavy and rare: mini-bosses and designer waves bring one or two.
        {Set::enemies, &ImpalerTemplate(), 1, true},
        {Set::enemies, &LauncherTemplate(), 1, true},
    };
    return pools;
}

const std::vector<EnemyKind>& ChapterEnemyKinds() {
    // Weighted waves bring the harder kinds in only above these difficulties.
    static const std::vector<EnemyKind> kinds{
        {"runner", 0.0f},  {"tick", 0.0f},      {"stalker", 1.0f},    {"chaser", 2.0f},
        {"creeper", 3.0f}, {"saw", 3.0f},       {"shuriken", 4.0f},   {"charger", 4.0f},
        {"nanobot", 5.0f}, {"shooter", 5.0f},   {"hunter", 6.0f},     {"sheilder", 6.0f},
        {"mace", 999.0f},  {"impaler", 999.0f}, {"launcher", 999.0f},
    };
    return kinds;
}

namespace {

// Words for the error messages; the question mark is reached only by a value outside the enum.
const char* SetName(Set set) {
    switch (set) {
        case Set::objects:
            return "object";
        case Set::effects:
            return "effect";
        case Set::enemies:
            return "enemy";
        case Set::projectile:
            return "projectile";
    }
    return "?";
}

bool Has(Set set, const std::string& name);

}  // namespace

bool ChapterHasEffectPool(const std::string& name) {
    return Has(Set::effects, name);
}

namespace {

// True when a pool of that set has that name. Both must match: the effect pool "burst" does not
// answer for an object pool "burst". A row without a prefab matches nothing.
bool Has(Set set, const std::string& name) {
    const auto& pools = ChapterPools();
    return std::any_of(pools.begin(), pools.end(), [&](const PoolEntry& e) {
        return e.set == set && e.prefab && e.prefab->name == name;
    });
}

}  // namespace

// Collects the mismatches before throwing, so a single ContentError names them all. It belongs
// before BuildSpawning, which relies on every row having a prefab.
void ValidateChapterPools() {
    std::vector<std::string> missing;
    const PoolManager::Names& used = PoolManager::NamesInUse();
    const auto check = [&](Set set, const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            if (!Has(set, n)) missing.push_back(std::string(SetName(set)) + " pool '" + n + "'");
        }
    };
    check(Set::objects, used.objects);
    check(Set::effects, used.effects);
    check(Set::enemies, used.enemies);
    // The spawner gets these names from the table, so they are checked as well as the names in
    // use.
    for (const EnemyKind& k : ChapterEnemyKinds()) {
        if (!Has(Set::enemies, k.name)) missing.push_back("enemy pool '" + k.name + "'");
    }
    const auto& all = ChapterPools();
    // The registry has room for one projectile pool: a second row would replace the first, and
    // with no row the pointer would not be set.
    if (std::count_if(all.begin(), all.end(),
                      [](const PoolEntry& e) { return e.set == Set::projectile; }) != 1) {
        missing.push_back("exactly one projectile pool");
    }
    for (const PoolEntry& e : ChapterPools()) {
        // The null test comes first because the second half dereferences the pointer to ask
        // whether the template itself is usable.
        if (!e.prefab || !*e.prefab)
            missing.push_back(std::string(SetName(e.set)) + " pool template");
    }
    if (missing.empty()) return;
    std::string message = "the chapter scenes lack";
    // A space leads the first item and a comma the later ones, as in: the chapter scenes lack
    // enemy pool 'saw', exactly one projectile pool.
    for (size_t i = 0; i < missing.size(); ++i) message += (i ? ", " : " ") + missing[i];
    throw ContentError(message);
}

SpawningParts BuildSpawning(platform::Scene& scene) {
    // One construction, so the registry wakes with its holders filled whoever calls this.
    platform::ConstructionScope scope;
    platform::GameObject& root = scene.CreateObject("Pools");
    auto& registry = root.AddComponent<PoolManager>();
    for (const PoolEntry& e : ChapterPools()) {
        // Holders hang under the registry's object and take the prefab's name, for example "coins
        // pool".
        platform::GameObject& holder =
            scene.CreateObject(e.prefab->name + " pool", &root.transform());
        auto& pool = holder.AddComponent<GenericPool>();
        pool.pooledObject = *e.prefab;
        pool.poolSize = e.size;
        pool.canResize = e.canResize;
        // The pool is registered under its prefab's name, the key that callers ask for; the entry
        // points at the component and does not copy it.
        PoolManager::poolStats stats{e.prefab->name, &pool};
        switch (e.set) {
            case Set::objects:
                registry.objPoolHolder.push_back(stats);
                break;
            case Set::effects:
                registry.effectPoolHolder.push_back(stats);
                break;
            case Set::enemies:
                registry.enemyPoolHolder.push_back(stats);
                break;
            case Set::projectile:
                registry.projectilePool = &pool;
                break;
        }
    }
    platform::GameObject& managers = scene.CreateObject("Spawning");
    auto& spawner = managers.AddComponent<EnemySpawner>();
    // Copies each kind with its threshold, so later changes to the spawner's list leave the shared
    // table alone.
    for (const EnemyKind& k : ChapterEnemyKinds()) spawner.enemies.push_back({k.name, k.minCurse});
    auto& enemies = managers.AddComponent<EnemyManager>();
    return {registry, spawner, enemies};
}

}  // namespace soul
