#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "run/GenericPool.h"

namespace soul {

/// The pool registry of a game scene: three name-keyed sets of pools and the enemy
/// projectile pool.
class PoolManager : public platform::Component {
  public:
    static inline platform::Ref<PoolManager> instance;

    struct poolStats {
        std::string name;
        platform::Ref<GenericPool> pool;
    };

    /// One set of pools by name. Asking for a name the set lacks is a content fault.
    class PoolSet {
      public:
        explicit PoolSet(std::string setName) : setName_(std::move(setName)) {}
        /// Throws ContentError naming the pool and the set.
        GenericPool& operator[](const std::string& name) const;
        bool contains(const std::string& name) const { return byName_.count(name) > 0; }
        size_t size() const { return byName_.size(); }
        const std::map<std::string, platform::Ref<GenericPool>>& entries() const { return byName_; }
        void Add(const poolStats& stats);
        const std::string& setName() const { return setName_; }

      private:
        std::string setName_;
        std::map<std::string, platform::Ref<GenericPool>> byName_;
    };

    /// The names code asks for in each set; start-up validation checks the content has them.
    struct Names {
        std::vector<std::string> objects, effects, enemies;
    };
    static const Names& NamesInUse();

    std::vector<poolStats> objPoolHolder, effectPoolHolder, enemyPoolHolder;
    PoolSet pools{"object"};
    PoolSet effectPools{"effect"};
    PoolSet enemyPools{"enemy"};
    platform::Ref<GenericPool> projectilePool;

    platform::GameObject* GetEnemyOfType(const std::string& type, platform::vec3 position,
                                         platform::quat rotation);
    /// An enemy projectile with its shot's values (Projectile.SetProperties): `newRange` and
    /// `newStunLength` in game seconds.
    platform::GameObject* GetProjectile(platform::vec3 position, platform::quat rotation,
                                        float newSpeed, float newRange, float newDamage,
                                        float newStunLength, platform::vec4 colour);
    /// Fills every enemy pool again (for content; the game's code never calls it).
    void PopulateEnemyPools();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace soul
