/*
 * Assembles a demo stage on top of the normal game scene skeleton and spawning parts, then keeps
 * it busy with a coroutine. The stage adds one pool of its own, "drone", to the enemy register,
 * and the director asks the spawner for drones by that same name. Director, drones and lure hold
 * no pointers to one another: they meet through the static instances of the pool manager, the
 * spawner and the lure. BuildSpawning therefore has to run before the drone pool is attached and
 * before the director starts.
 */
#include "content/pools/PoolsDemoScene.h"

#include <cmath>

#include "content/enemies/EnemyBody.h"
#include "content/enemies/EyeTemplate.h"
#include "content/pickups/PickupShowcase.h"
#include "content/pools/PoolRegistry.h"
#include "content/projectiles/VolumesShow.h"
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

// Seconds per round of Show. The second wait is this minus 0.8, so 1.7 s; keep it above 0.8.
constexpr float kCycle = 2.5f;

/// A glowing orb the drones chase, wandering on a slow figure of eight.
class Lure : public Component {
  public:
    static inline Ref<Lure> instance;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        // Clears the reference only if it still points here, so a lure that has since taken over
        // stays registered.
        if (instance.get() == this) instance.reset();
    }
    void Update() override {
        t_ += Time::deltaTime;
        // The height swings at twice the rate of the sideways motion, which draws the eight: about
        // 9 s per sweep in x, 4.5 s in y, within 6 and 2.5 units of the centre.
        transform().SetPosition(vec3(6.0f * std::sin(t_ * 0.7f), 2.5f * std::sin(t_ * 1.4f), 0.0f));
    }

  private:
    float t_ = 0.0f;
};

/// A demo enemy: bursts in, chases the lure with its eyes on it, widens them when close and
/// dies after a moment, dropping souls.
class DemoDrone : public BaseEnemy {
  public:
    // Drones are reused, and one that kept an age of 2.2 would die on its first IdleMove.
    void AdditionalStartFunctions() override { age_ = 0.0f; }
    void IdleMove() override {
        age_ += Time::deltaTime;
        if (Lure::instance) {
            const vec3 at = Lure::instance->transform().position();
            SetTarget(at, 0.0f);
            RotateToTarget();
            LookAtTarget(angleToTarget);
            const vec2 d = vec2(at - transform().position());
            // Compares squares to spare a root: a lure 2.9 units away gives 8.41, under 9, so it
            // counts as close.
            const bool close = glm::dot(d, d) < kExcitedRange * kExcitedRange;
            // The eyes are told only when the state flips, not on every frame spent in range.
            if (close != excited) {
                excited = close;
                SetEyes("excited", close);
            }
        }
        // Flies along its own facing rather than straight at the lure, so the turn rate bends its
        // path; with no lure it simply keeps its heading.
        transform().Translate(transform().up() * (3.0f * Time::deltaTime));
        if (age_ >= kLife) OnDeath();
    }

  private:
    static constexpr float kLife = 2.2f;
    static constexpr float kExcitedRange = 3.0f;
    float age_ = 0.0f;
};

void BuildDrone(GameObject& root) {
    root.tag = "ENEMY";
    auto& drone = root.AddComponent<DemoDrone>();
    drone.enemyType = "drone";
    drone.turnRate = 2.5f;
    drone.coins = 3;
    drone.maxHealth = 3.0f;
    EnemyBodyParts parts = WearBody(drone, SpriteFactory::RegularPolygonOutline(6, 0.5f, 0.07f),
                                    vec4(0.3f, 1.0f, 0.9f, 1.0f), 0.5f);
    WearEyes(drone, parts.body.transform(), {{-0.17f, 0.08f}, {0.17f, 0.08f}});
}

const Prefab& DronePrefab() {
    static const Prefab prefab{"drone", BuildDrone};
    return prefab;
}

void BuildLure(Scene& scene) {
    GameObject& lure = scene.CreateObject("Lure");
    lure.AddComponent<Lure>();
    auto& glow = lure.AddComponent<SpriteRenderer>();
    glow.sprite = &SpriteFactory::Glow(0.6f, 2.0f);
    glow.color = vec4(1.0f, 0.9f, 0.5f, 0.9f);
    glow.additive = true;
    glow.sortingOrder = 8;
}

/// Plays the show on a loop.
class DemoDirector : public Component {
  public:
    void Start() override { StartRoutine(Show()); }

  private:
    void Effect(const char* name, vec2 at, float angle, vec4 colour, float size) {
        GameObject* fx =
            PoolManager::instance->effectPools[name].GetObject(vec3(at, 0.0f), QuatZ(angle));
        // A pool may hand out nothing, and the show then goes on without this effect.
        if (!fx) return;
        auto& helper = fx->GetRequiredComponent<ParticleHelper>();
        helper.SetColor(colour);
        helper.SetSize(vec3(size));
    }

    // Never returns; the two waits are what give control back to the game in each round.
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
    // One round of Show asks for four drones, one per wall.
    pool.poolSize = 4;
    // The name is the key Show passes to SpawnSpecificEnemy, so both must change together.
    parts.pools.enemyPoolHolder.push_back({"drone", &pool});

    BuildLure(scene);
    scene.CreateObject("Director").AddComponent<DemoDirector>();
    AddPickupShowcase(scene);
    scene.CreateObject("Volumes").AddComponent<VolumesShow>();
}

}  // namespace soul
