#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Core.h"

namespace soul {

class BaseEnemy;

/// The enemy register of a game scene: every enemy switched on, the count the wave still has
/// to lose, the danger on screen, and the route by which hits reach enemies.
class EnemyManager : public platform::Component {
  public:
    static inline platform::Ref<EnemyManager> instance;

    /// In the order they were switched on; the scripts keep the same order and length.
    std::vector<platform::Ref<platform::GameObject>> enemiesOnScreen;
    std::vector<platform::Ref<BaseEnemy>> enemiesOnScreenScripts;
    /// Enemies the current wave still has to lose; may run below 0.
    int enemyCounter = 0;
    /// Summed danger of the enemies whose sprites are on screen, recomputed every frame.
    float dangerCounter = 0.0f;

    void AddEnemy(platform::GameObject& enemy);
    void RemoveEnemyFromList(platform::GameObject& enemy);
    /// Starts the next wave when the count is exactly 0 and the ship lives.
    void CheckEnemies();
    /// False (and nothing happens) when `enemy` is not registered: the caller then sends it
    /// "CallOnHit". `effector` is the world point the hit pushes away from.
    bool HitEnemy(platform::GameObject& enemy, float damage, float force, float timeStop,
                  platform::vec2 effector);
    void KillAll();
    void SilenceEnemies();
    void ShipExplosion();
    /// Squared world distance from the ship; BaseEnemy::kFarFromShip while the ship is dead or
    /// missing.
    float GetDistance(const platform::GameObject& enemy) const;

    int IndexOf(const platform::GameObject& enemy) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    /// The registered scripts now, so an enemy that dies mid-walk cannot upset the walk.
    std::vector<platform::Ref<BaseEnemy>> Snapshot() const { return enemiesOnScreenScripts; }
    /// Takes entry `i` out of the list, keeping the order of the rest.
    void Unlist(size_t i);

    // Finding an enemy without a walk: each listed enemy's switch-on number, and the numbers
    // in list order (rising, since the list keeps switch-on order).
    std::unordered_map<const platform::GameObject*, uint64_t> listedAs_;
    std::vector<uint64_t> listOrder_;
    uint64_t nextListed_ = 0;
    int duplicates_ = 0;  // entries of an enemy listed more than once
};

}  // namespace soul
