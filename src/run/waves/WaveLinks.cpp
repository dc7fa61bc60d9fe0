#include "run/waves/WaveLinks.h"

#include "economy/PurificationManager.h"
#include "menus/ArcadePause.h"
#include "presentation/CamController.h"
#include "run/EnemyManager.h"
#include "run/EnemySpawner.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/MutatorManager.h"
#include "run/PoolManager.h"

namespace soul {
namespace {

constexpr float kZoomSpeed = 3.0f;

/// The scene's managers.
class SceneWaveLinks final : public WaveLinks {
  public:
    void SetEnemyCounter(int n) override {
        if (EnemyManager::instance) EnemyManager::instance->enemyCounter = n;
    }
    void TakeEnemy(const std::string& enemyName, platform::vec3 position,
                   platform::quat rotation) override {
        if (PoolManager::instance)
            PoolManager::instance->GetEnemyOfType(enemyName, position, rotation);
    }
    void AddToEnemyCounter(int n) override {
        if (EnemyManager::instance) EnemyManager::instance->enemyCounter += n;
    }
    void SetRestingCamSize(float size) override {
        if (CamController::instance) CamController::instance->defaultCamSize = size;
        if (GameChanger::instance) GameChanger::instance->SetCamSize(size, kZoomSpeed);
    }
    void SetBattleBounds(float width, float height) override {
        if (GameChanger::instance) GameChanger::instance->SetBattleBounds(width, height);
    }
    void SpawnSpecificEnemy(const std::string& enemyName, float position, int side) override {
        if (EnemySpawner::instance) {
            EnemySpawner::instance->SpawnSpecificEnemy(enemyName, position, side);
        }
    }
    void SpawnEnemyFromPool(const std::vector<std::string>& pool, float position,
                            int side) override {
        if (EnemySpawner::instance)
            EnemySpawner::instance->SpawnEnemyFromPool(pool, position, side);
    }
    std::vector<std::string> CreatePool(const std::vector<std::string>& enemyNames,
                                        const std::vector<int>& enemyChance,
                                        int difficulty) override {
        if (!EnemySpawner::instance) return {};
        return EnemySpawner::instance->CreatePool(enemyNames, enemyChance, difficulty);
    }
    void ForEachEnemyPool(const std::function<void(const std::string&, int&)>& visit) override {
        if (!PoolManager::instance) return;
        for (const auto& [name, pool] : PoolManager::instance->enemyPools.entries()) {
            if (pool) visit(name, pool->poolSize);
        }
    }
    void GetMutator(float difficulty) override {
        if (MutatorManager::instance) MutatorManager::instance->GetMutator(difficulty);
    }
    bool StartArcadePause() override {
        ArcadePause* pause = ArcadePause::instance.get();
        if (!pause) return false;
        pause->StartPause();
        return true;
    }
    void CallPurify(float time) override {
        if (PurificationManager::instance) PurificationManager::instance->CallPurify(time);
    }
};

SceneWaveLinks sceneLinks;
// Null means the scene's managers are in use. The pointer does not own its target.
WaveLinks* installed = nullptr;

}  // namespace

WaveLinks& WaveLinks::Get() {
    return installed ? *installed : sceneLinks;
}

// The old pointer is saved before it is replaced, so overrides nest: with A and then B in place,
// ending B brings A back. They must end in reverse order, and `links` must outlive the override.
WaveLinks::Override::Override(WaveLinks& links) : previous_(installed) {
    installed = &links;
}

WaveLinks::Override::~Override() {
    installed = previous_;
}

}  // namespace soul
