#include "content/pools/PoolsDemoScene.h"

#include "content/pickups/PickupShowcase.h"
#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ParticleHelper.h"
#include "run/EnemySpawner.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"

namespace soul {
namespace {

using namespace platform;

constexpr float kCycle = 2.5f;

/// A stand-in enemy: drifts in along its facing and blows up after a moment.
class DemoDrone : public BaseEnemy {
  public:
    void AdditionalStartFunctions() override { age_ = 0.0f; }
    void Update() override {
        age_ += Time::deltaTime;
        transform().Translate(transform().up() * (3.0f * Time::deltaTime));
        if (age_ < 1.4f || !alive) return;
        OnDeath();
        GameObject* puff = PoolManager::instance->effectPools["explosion"].GetObject(
            transform().position(), transform().rotation());
        if (puff) {
            auto& fx = puff->GetRequiredComponent<ParticleHelper>();
            fx.SetColor(myRend ? myRend->color : vec4(1.0f));
            fx.SetSize(vec3(0.4f));
        }
        DestroyEnemy();
    }

  private:
    float age_ = 0.0f;
};

void BuildDrone(GameObject& root) {
    auto& rend = root.AddComponent<SpriteRenderer>();
    rend.sprite = &SpriteFactory::RegularPolygonOutline(3, 0.45f, 0.08f);
    rend.color = vec4(0.3f, 1.0f, 0.9f, 1.0f);
    rend.additive = true;
    auto& drone = root.AddComponent<DemoDrone>();
    drone.myRend = &rend;
    drone.enemyType = "drone";
}

const Prefab& DronePrefab() {
    static const Prefab prefab{"drone", BuildDrone};
    return prefab;
}

/// Plays the show on a loop.
class DemoDirector : public Component {
  public:
    void Start() override { StartRoutine(Show()); }

  private:
    void Effect(const char* name, vec2 at, float angle, vec4 colour, float size) {
        GameObject* fx =
            PoolManager::instance->effectPools[name].GetObject(vec3(at, 0.0f), QuatZ(angle));
        if (!fx) return;
        auto& helper = fx->GetRequiredComponent<ParticleHelper>();
        helper.SetColor(colour);
        helper.SetSize(vec3(size));
    }

    Routine Show() {
        for (;;) {
            EnemySpawner& spawner = *EnemySpawner::instance;
            spawner.SpawnSpecificEnemy("drone", -4.0f, EnemySpawner::kTop);
            spawner.SpawnSpecificEnemy("drone", 5.0f, EnemySpawner::kBottom);
            spawner.SpawnSpecificEnemy("drone", 2.0f, EnemySpawner::kLeft);
            spawner.SpawnSpecificEnemy("drone", -2.5f, EnemySpawner::kRight);
            co_await WaitForSeconds(0.8f);
            Effect("explosion", {-6.0f, 1.5f}, 0.0f, vec4(1.0f, 0.3f, 0.4f, 1.0f), 0.4f);
            Effect("boom", {5.5f, 1.5f}, 0.0f, vec4(1.0f, 0.7f, 0.3f, 1.0f), 0.5f);
            Effect("spurt", {0.0f, -2.5f}, 30.0f, vec4(0.5f, 1.0f, 0.3f, 1.0f), 1.0f);
            co_await WaitForSeconds(kCycle - 0.8f);
        }
    }
};

}  // namespace

void BuildPoolsDemoScene(Scene& scene) {
    BuildGameSceneSkeleton(scene, 1, "Section1");
    SpawningParts parts = BuildSpawning(scene);
    GameObject& drones = scene.CreateObject("drone pool", &parts.pools.transform());
    auto& pool = drones.AddComponent<GenericPool>();
    pool.pooledObject = DronePrefab();
    pool.poolSize = 4;
    parts.pools.enemyPoolHolder.push_back({"drone", &pool});

    scene.CreateObject("Director").AddComponent<DemoDirector>();
    AddPickupShowcase(scene);
}

}  // namespace soul
