/*
 * Turns a spawn request into a signal object on one of the arena's walls and leaves the enemy's
 * name on it. CreatePool builds a weighted list of names, SpawnEnemyFromPool draws one from it,
 * and SpawnSpecificEnemy places the signal. SpawnMace takes another path: it gets its object
 * straight from the enemy pool, with no wall or signal. A scene lacking a required pool registry,
 * arena controller or wall raises a ContentError, whereas a pool that yields no object just means
 * no spawn.
 */
#include "run/EnemySpawner.h"

#include "run/GameChanger.h"
#include "run/MaceSetup.h"
#include "run/PoolManager.h"
#include "run/spawnSignal.h"

namespace soul {

using platform::GameObject;
using platform::vec3;

namespace {
/// How far inside its wall a signal sits.
constexpr float kInset = 0.5f;

// Checked at each use rather than in Awake, so this component does not depend on the registry
// waking first.
PoolManager& Pools() {
    if (!PoolManager::instance)
        throw platform::ContentError("spawning needs a pool registry in the scene");
    return *PoolManager::instance;
}

// Checks just the wall being used, so a missing one matters only when its side is chosen; `name`
// goes into the error text.
const platform::Transform& Wall(const platform::Ref<platform::Transform>& wall, const char* name) {
    if (!wall) throw platform::ContentError(std::string("spawning needs the arena's ") + name);
    return *wall;
}
}  // namespace

void EnemySpawner::Awake() {
    instance = this;
    // The lookup is a copy made once: later edits to `enemies` do not reach CreatePool, and of two
    // entries with the same name the first is kept.
    for (const enemyType& e : enemies) enemyPool.emplace(e.name, e);
}

void EnemySpawner::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void EnemySpawner::SpawnSpecificEnemy(const std::string& enemyName, float spawnPosition,
                                      int spawnSide) {
    if (!GameChanger::instance) throw platform::ContentError("spawning needs an arena controller");
    const GameChanger& arena = *GameChanger::instance;
    // The walls' positions this frame, not their targets: a sliding wall carries its seams.
    vec3 position;
    float rotation = 0.0f;
    switch (spawnSide) {
        case kTop:
            // The inset points into the arena, so its sign differs by side: a top wall at y = 10
            // puts the signal at 9.5, a bottom wall at -10 puts it at -9.5. The rotation turns the
            // signal to match its wall.
            position =
                vec3(spawnPosition, Wall(arena.topWall, "topWall").position().y - kInset, 0.0f);
            rotation = 180.0f;
            break;
        case kBottom:
            position =
                vec3(spawnPosition, Wall(arena.botWall, "botWall").position().y + kInset, 0.0f);
            rotation = 0.0f;
            break;
        case kLeft:
            position =
                vec3(Wall(arena.leftWall, "leftWall").position().x + kInset, spawnPosition, 0.0f);
            rotation = 270.0f;
            break;
        case kRight:
            position =
                vec3(Wall(arena.rightWall, "rightWall").position().x - kInset, spawnPosition, 0.0f);
            rotation = 90.0f;
            break;
        default:
            // An unknown side costs one spawn and a warning; returning here also keeps the unset
            // position from being used.
            platform::Debug::LogWarning("EnemySpawner: no wall side " + std::to_string(spawnSide) +
                                        " for '" + enemyName + "'");
            return;
    }
    GameObject* signal = Pools().pools["growths"].GetObject(position, platform::QuatZ(rotation));
    if (!signal) return;  // an exhausted signal pool that may not grow
    // The name is written after the pool has handed the signal out, so code that runs during
    // GetObject cannot rely on it yet.
    signal->GetRequiredComponent<spawnSignal>().enemyType = enemyName;
}

// Needs a non-empty pool, which SpawnEnemyFromPool checks first. Both ends of the range are
// included, hence the -1, and a name listed more often is drawn more often.
std::string EnemySpawner::ChooseRandomEnemy(const std::vector<std::string>& pool) const {
    return pool[static_cast<size_t>(
        platform::Random::RangeInt(0, static_cast<int>(pool.size()) - 1))];
}

void EnemySpawner::SpawnEnemyFromPool(const std::vector<std::string>& pool, float spawnPosition,
                                      int spawnSide) {
    // CreatePool can return an empty list when the difficulty rules out every kind, so this is a
    // normal case.
    if (pool.empty()) return;
    SpawnSpecificEnemy(ChooseRandomEnemy(pool), spawnPosition, spawnSide);
}

std::vector<std::string> EnemySpawner::CreatePool(const std::vector<std::string>& enemyNames,
                                                  const std::vector<int>& enemyChance,
                                                  int difficulty) const {
    std::vector<std::string> out;
    for (size_t i = 0; i < enemyNames.size(); ++i) {
        auto it = enemyPool.find(enemyNames[i]);
        // Checked before difficulty and chance, so a misspelt name fails even where it would have
        // added nothing.
        if (it == enemyPool.end()) {
            throw platform::ContentError("enemy '" + enemyNames[i] +
                                         "' is not among the spawner's enemies");
        }
        // The limit itself is excluded: a minCurse of 10 keeps the kind out at difficulty 10 and
        // lets it in at 11.
        if (static_cast<float>(difficulty) <= it->second.minCurse) continue;
        // Chances pair with names by index, and a name without one gets 0. Chances of 3 and 1 give
        // four entries, so the first kind is drawn three times in four.
        const int times = i < enemyChance.size() ? enemyChance[i] : 0;
        for (int n = 0; n < times; ++n) out.push_back(enemyNames[i]);
    }
    return out;
}

void EnemySpawner::SpawnMace(vec3 position, float rotation, int length, float speed,
                             bool clockwise) {
    GameObject* mace = Pools().GetEnemyOfType("mace", position, platform::QuatZ(rotation));
    // SetUp runs on each spawn, so a pooled mace takes this call's length, speed and direction.
    if (mace) mace->GetRequiredComponent<MaceSetup>().SetUp(length, speed, clockwise);
}

}  // namespace soul
