#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "run/waves/WaveLinks.h"

namespace soul::test {

/// Stands in for the scene's managers and records every call a wave or the planner makes,
/// with the game and real time of each spawn. In place of the scene's managers for its lifetime.
class RecordingWaveLinks : public WaveLinks {
  public:
    struct Spawn {
        std::string name;
        float position;
        int side;
        float gameTime;
        float realTime;
    };

    int enemyCounter = 0;
    std::vector<std::string> calls;  // "count", "cam", "bounds", "mutator" in call order
    std::vector<float> camSizes;
    std::vector<platform::vec2> bounds;
    std::vector<Spawn> spawns;
    std::vector<std::vector<std::string>> poolRequests;
    /// The spawner's minimum curse per enemy name (absent: 0).
    std::map<std::string, float> minCurse;
    std::map<std::string, int> enemyPools;
    std::vector<float> mutatorRequests;
    bool hasArcadePause = true;
    int arcadePauses = 0;
    std::vector<float> purifications;
    /// Enemies taken straight from their pools, with the game time of each.
    std::vector<Spawn> taken;

    void SetEnemyCounter(int n) override { enemyCounter = n; }
    void TakeEnemy(const std::string& name, platform::vec3 position, platform::quat) override {
        taken.push_back({name, position.x, 0, platform::Time::time, platform::Time::unscaledTime});
    }
    void AddToEnemyCounter(int n) override {
        enemyCounter += n;
        calls.push_back("count");
    }
    void SetRestingCamSize(float size) override {
        camSizes.push_back(size);
        calls.push_back("cam");
    }
    void SetBattleBounds(float w, float h) override {
        bounds.emplace_back(w, h);
        calls.push_back("bounds");
    }
    void SpawnSpecificEnemy(const std::string& name, float position, int side) override {
        spawns.push_back(
            {name, position, side, platform::Time::time, platform::Time::unscaledTime});
    }
    void SpawnEnemyFromPool(const std::vector<std::string>& pool, float position,
                            int side) override {
        if (pool.empty()) return;
        const int i = platform::Random::RangeInt(0, static_cast<int>(pool.size()) - 1);
        SpawnSpecificEnemy(pool[static_cast<size_t>(i)], position, side);
    }
    std::vector<std::string> CreatePool(const std::vector<std::string>& names,
                                        const std::vector<int>& chances, int difficulty) override {
        poolRequests.push_back(names);
        std::vector<std::string> pool;
        for (size_t i = 0; i < names.size(); ++i) {
            if (static_cast<float>(difficulty) <= minCurse[names[i]]) continue;
            for (int k = 0; k < chances[i]; ++k) pool.push_back(names[i]);
        }
        return pool;
    }
    void ForEachEnemyPool(const std::function<void(const std::string&, int&)>& visit) override {
        for (auto& [name, size] : enemyPools) visit(name, size);
    }
    void GetMutator(float difficulty) override {
        mutatorRequests.push_back(difficulty);
        calls.push_back("mutator");
    }
    bool StartArcadePause() override {
        if (!hasArcadePause) return false;
        ++arcadePauses;
        return true;
    }
    void CallPurify(float time) override { purifications.push_back(time); }

  private:
    // Kept as the last member: it is set up after the lists above and removed before they are
    // destroyed, so the links never point here while the lists are gone.
    WaveLinks::Override inPlace_{*this};
};

}  // namespace soul::test
