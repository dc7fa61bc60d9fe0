#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace soul {

/// Brings enemies in through the walls: places a spawn signal just inside the chosen wall,
/// and the signal bursts the enemy out at the end of its animation.
class EnemySpawner : public platform::Component {
  public:
    static inline platform::Ref<EnemySpawner> instance;

    struct enemyType {
        std::string name;  // an enemy pool name
        /// The kind enters weighted pools only at difficulties above this.
        float minCurse = 0.0f;
    };

    static constexpr int kTop = 1, kBottom = 2, kLeft = 3, kRight = 4;

    std::vector<enemyType> enemies;

    /// `spawnSide` 1 top, 2 bottom, 3 left, 4 right; `spawnPosition` runs along that wall.
    void SpawnSpecificEnemy(const std::string& enemyName, float spawnPosition, int spawnSide);
    void SpawnEnemyFromPool(const std::vector<std::string>& pool, float spawnPosition,
                            int spawnSide);
    /// Each name `enemyChance[i]` times, for the kinds whose minCurse is below `difficulty`.
    std::vector<std::string> CreatePool(const std::vector<std::string>& enemyNames,
                                        const std::vector<int>& enemyChance, int difficulty) const;
    /// A mace from the enemy pool "mace", built by its MaceSetup. `rotation` in degrees about
    /// the screen's normal, `speed` in degrees per second.
    void SpawnMace(platform::vec3 position, float rotation, int length, float speed,
                   bool clockwise);

    void Awake() override;
    void OnDestroy() override;

  private:
    std::string ChooseRandomEnemy(const std::vector<std::string>& pool) const;
    std::map<std::string, enemyType> enemyPool;
};

}  // namespace soul
