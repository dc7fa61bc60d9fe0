#pragma once

#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace platform {
class Scene;
}

namespace soul {

class EnemyManager;
class EnemySpawner;
class PoolManager;

/// One pool of the chapter scenes: its set, template, start size and whether it may grow.
struct PoolEntry {
    /// `projectile` is the register's one enemy projectile pool.
    enum class Set { objects, effects, enemies, projectile };
    Set set;
    const platform::Prefab* prefab;
    int size;
    bool canResize;
};

/// Every pool the chapter scenes carry. An enemy's Part adds its pool here (and its kind to
/// ChapterEnemyKinds) next to its template.
const std::vector<PoolEntry>& ChapterPools();

/// The spawner's enemy kinds with the difficulty each one needs to enter weighted pools.
struct EnemyKind {
    std::string name;
    float minCurse;
};
const std::vector<EnemyKind>& ChapterEnemyKinds();

/// Throws ContentError naming every pool that the game's code asks for
/// (PoolManager::NamesInUse) and ChapterPools lacks, and every kind without an enemy pool.
void ValidateChapterPools();

/// Whether the chapter scenes carry an effect pool of this name (effect names set in content).
bool ChapterHasEffectPool(const std::string& name);

struct SpawningParts {
    PoolManager& pools;
    EnemySpawner& spawner;
    EnemyManager& enemies;
};

/// Adds the pool registry (a "Pools" object with one GenericPool child per entry, filled on
/// the first frame), the enemy spawner and the enemy register to a chapter scene.
SpawningParts BuildSpawning(platform::Scene& scene);

}  // namespace soul
