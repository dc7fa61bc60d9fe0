/*
 * Keeps a chosen load of enemies, shots, pickups and particles alive in a game scene so that the
 * game can be measured under it. The scene builder sets up the shared skeleton, the pools and an
 * invincible ship, then hands the wanted counts, the enemy pool and the spark system to one keeper
 * component. Each frame the keeper refills enemies first, then shots, then pickups, while the
 * sparks sustain themselves by their emission rate. Live counts are read back through the keeper's
 * static instance.
 */
#include "content/scenes/StressScene.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "content/enemies/EnemyBody.h"
#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "ship/Bullet.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using namespace platform;

/// The largest arena the game sets.
constexpr vec2 kArena{60.0f, 50.0f};
// At a steady 18 units a second for 1.2 seconds a shot covers 21.6 units, so one fired from the
// arena's centre expires before the edges at 30 and 25.
constexpr float kShotSpeed = 18.0f;
constexpr float kShotLife = 1.2f;  // game seconds
constexpr float kEnemyShotSpeed = 9.0f;
constexpr vec4 kEnemyShotColour{1.0f, 0.5f, 0.2f, 1.0f};
const char* const kDrops[] = {"coins", "health", "ammo"};

/// The standard gun's shot on a longer flight: spent on the first enemy or wall it meets.
StatsHolder::weaponStats ShotStats() {
    // The range field receives a flight time in seconds here, not a distance.
    StatsHolder::weaponStats s;
    s.damage = 1.0f;
    s.piercing = 1.0f;
    s.shotSpeed = kShotSpeed;
    s.range = kShotLife;
    s.defaultSize = vec3(0.3f, 0.3f, 1.0f);  // the standard gun's
    s.explosionSize = vec3(0.6f, 0.6f, 1.0f);
    return s;
}

/// Half the arena, less a margin, as the area things are placed in.
vec2 Roam() {
    // For the 60 by 50 arena this gives (28, 23), so random points stay two units inside each
    // wall.
    return kArena * 0.5f - vec2(2.0f);
}

vec3 RandomPoint() {
    const vec2 r = Roam();
    return vec3(Random::Range(-r.x, r.x), Random::Range(-r.y, r.y), 0.0f);
}

/// An enemy that wanders from point to point across the arena, bumping into the others.
class StressEnemy : public BaseEnemy {
  public:
    float speed = 3.0f;

    void AdditionalStartFunctions() override { SetTarget(RandomPoint(), 0.0f); }
    void IdleMove() override {
        const vec2 to = vec2(target - transform().position());
        // Compares the squared distance, so a new point is picked once the enemy is less than one
        // unit from the old one. Waiting for an exact hit could leave it circling, since it turns
        // at a limited rate.
        if (glm::dot(to, to) < 1.0f) SetTarget(RandomPoint(), 0.0f);
        RotateToTarget();
        SetVelocity(speed);
    }
};

void BuildStressEnemy(GameObject& root) {
    root.tag = "ENEMY";
    auto& e = root.AddComponent<StressEnemy>();
    e.enemyType = "stress";
    // Far above the 1.0 damage of the shots fired here, so that enemies last and the load stays
    // steady.
    e.maxHealth = e.health = 1000.0f;
    e.turnRate = 4.0f;
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetFreezeRotation(true);
    root.AddComponent<CircleCollider2D>().SetRadius(0.45f);
    e.rbe = &body;
    // The body's circle and the collider share the radius 0.45; keep them equal so that enemies
    // touch where they appear to.
    WearBody(e, SpriteFactory::Circle(0.45f), vec4(0.3f, 0.9f, 1.0f, 1.0f), 0.45f);
}

const Prefab& StressEnemyTemplate() {
    static const Prefab prefab{"stressEnemy", BuildStressEnemy};
    return prefab;
}

/// Tops every count up each frame and retires shots after their flight.
class StressKeeper : public Component {
  public:
    static inline Ref<StressKeeper> instance;

    StressCounts want;
    Ref<GenericPool> enemyPool;
    Ref<ParticleSystem> sparks;

    void Awake() override { instance = this; }
    void OnDestroy() override {
        // Clears the pointer only if it still refers to this keeper, so destroying an old one does
        // not drop a newer one.
        if (instance.get() == this) instance.reset();
    }
    void Start() override {
        if (GameChanger* gc = GameChanger::instance.get()) gc->SetBattleBounds(kArena.x, kArena.y);
        // Emits the whole count at once, so the scene starts at full load instead of building up
        // to it.
        if (sparks) sparks->Emit(want.particles);
    }
    void Update() override {
        TopUpEnemies();
        FireShots();
        DropPickups();
    }

    StressCounts live() const {
        // The zeros are spelled out because a default StressCounts holds the wanted load (200,
        // 400, 300, 2000), which the sums below would be added to.
        StressCounts c{0, 0, 0, 0};
        if (enemyPool) {
            for (const auto& o : enemyPool->poolList) c.enemies += o && o->activeSelf();
        }
        c.shots = static_cast<int>(std::count_if(shots_.begin(), shots_.end(), [](const Shot& s) {
            return s.obj && s.obj->activeSelf();
        }));
        for (const auto& p : pickups_) c.pickups += p && p->activeSelf();
        c.particles = sparks ? sparks->particleCount() : 0;
        return c;
    }

  private:
    struct Shot {
        Ref<GameObject> obj;
        float bornAt = 0.0f;
    };

    void TopUpEnemies() {
        if (!enemyPool) return;
        int live = 0;
        // Pooled objects stay in the list while inactive, so only active ones count as alive.
        for (const auto& o : enemyPool->poolList) live += o && o->activeSelf();
        for (; live < want.enemies; ++live) {
            // When the pool yields nothing the rest of the shortfall waits for the next frame.
            if (!enemyPool->GetObject(RandomPoint(), QuatZ(Random::Range(0.0f, 360.0f)))) return;
        }
    }

    void FireShots() {
        PoolManager* pm = PoolManager::instance.get();
        if (!pm || !ShipMain::instance) return;
        const float now = Time::time;
        // A shot ends at the end of its flight or at the arena's edge, as the game's do.
        const vec2 edge = kArena * 0.5f;
        for (Shot& s : shots_) {
            if (!s.obj || !s.obj->activeSelf()) continue;
            const vec3 p = s.obj->transform().position();
            const bool out = std::abs(p.x) > edge.x || std::abs(p.y) > edge.y;
            if (out || now - s.bornAt >= kShotLife) s.obj->SetActive(false);
        }
        // Drops shots retired above as well as those that ended by hitting something, so all are
        // replaced in this same frame. It must come before the refill: an object the pool hands
        // out again would otherwise be listed twice, once with its old birth time.
        std::erase_if(shots_, [](const Shot& s) { return !s.obj || !s.obj->activeSelf(); });
        const vec3 ship = ShipMain::instance->transform().position();
        while (static_cast<int>(shots_.size()) < want.shots) {
            // A quarter are the ship's bullets, fanned out round it; the rest are the enemies'
            // shots, fired from just outside each one, as in a busy wave.
            angle_ += 137.508f;
            // Each shot turns 137.508 degrees further than the last, giving headings of about
            // 137.5, 275.0 and 52.5 degrees, so consecutive shots spread round the circle.
            const quat facing = QuatZ(angle_);
            // One unit along the heading, which clears the shooter's own collider of radius 0.45.
            const vec3 ahead = facing * vec3(0.0f, 1.0f, 0.0f);
            GameObject* shot = nullptr;
            const GameObject* shooter = NextShooter();
            // Shots 0, 4, 8 and so on come from the ship. It also fires in place of an enemy when
            // NextShooter finds none, so the total is still reached with no enemies present.
            if (shotCount_++ % 4 == 0 || !shooter) {
                shot = pm->pools["bullets"].GetObject(ship, facing);
                // The game's bullet flies itself, with the stats it is given.
                if (shot) {
                    if (auto* bullet = shot->GetComponent<Bullet>()) bullet->SetStats(ShotStats());
                }
            } else {
                shot = pm->GetProjectile(shooter->transform().position() + ahead, facing,
                                         kEnemyShotSpeed, kShotLife, 0.0f, 0.0f, kEnemyShotColour);
            }
            // Leaving here is what ends the loop when a pool has nothing to give; the list would
            // not grow and the loop would never finish.
            if (!shot) return;
            shots_.push_back({shot, now});
        }
    }

    void DropPickups() {
        PoolManager* pm = PoolManager::instance.get();
        if (!pm) return;
        std::erase_if(pickups_, [](const Ref<GameObject>& p) { return !p || !p->activeSelf(); });
        while (static_cast<int>(pickups_.size()) < want.pickups) {
            // Cycles through coins, health, ammo and back to coins; the index carries over between
            // frames, so the kinds stay evenly mixed.
            const char* kind = kDrops[next_++ % std::size(kDrops)];
            GameObject* p =
                pm->pools[kind].GetObject(RandomPoint(), QuatZ(Random::Range(0.0f, 360.0f)));
            // As with the shots, a failed request has to leave the loop or it would spin forever.
            if (!p) return;
            pickups_.emplace_back(p);
        }
    }

    // Looks at one list entry per call and moves on, so fire is shared out among the enemies. An
    // inactive entry gives null rather than a search for the next active one. The empty check also
    // protects the modulo below from dividing by zero.
    const GameObject* NextShooter() {
        if (!enemyPool || enemyPool->poolList.empty()) return nullptr;
        const auto& list = enemyPool->poolList;
        const GameObject* e = list[shooter_++ % list.size()].get();
        return e && e->activeSelf() ? e : nullptr;
    }

    std::deque<Shot> shots_;
    std::vector<Ref<GameObject>> pickups_;
    float angle_ = 0.0f;
    size_t next_ = 0;
    size_t shotCount_ = 0;
    size_t shooter_ = 0;
};

ParticleSystem& AddSparks(Scene& scene, int count) {
    auto& ps = scene.CreateObject("Sparks").AddComponent<ParticleSystem>();
    ps.maxParticles = count;
    // Spread lives and twice the rate the deaths need: the count stays at the cap.
    ps.startLifetime = MinMaxFloat(1.5f, 2.5f);
    // With 2000 particles living two seconds on average, about 1000 die each second while 2000 may
    // be emitted; maxParticles holds back the surplus.
    ps.rateOverTime = static_cast<float>(count);
    ps.startSpeed = MinMaxFloat(1.0f, 4.0f);
    ps.startSize = MinMaxFloat(0.1f, 0.3f);
    ps.startColor = vec4(1.0f, 0.5f, 0.9f, 0.8f);
    ps.shape = ParticleShape::Circle;
    ps.shapeRadius = 20.0f;
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.duration = 2.0f;
    return ps;
}

}  // namespace

void BuildStressScene(Scene& scene) {
    BuildStressScene(scene, StressCounts{});
}

void BuildStressScene(Scene& scene, const StressCounts& want) {
    const GameSceneParts parts = BuildGameSceneSkeleton(scene, 0, "Section1");
    // Without this the wandering enemies and their shots could end the run, and FireShots needs a
    // live ship.
    if (auto* ship = parts.ship.GetComponent<ShipMain>()) ship->invinsible = true;
    BuildSpawning(scene);
    GameObject& enemies = scene.CreateObject("Stress enemies");
    auto& pool = enemies.AddComponent<GenericPool>();
    pool.pooledObject = StressEnemyTemplate();
    // The pool gets a size of at least one even when no enemies are wanted; the keeper then simply
    // never asks it for any.
    pool.poolSize = std::max(want.enemies, 1);
    auto& keeper = scene.CreateObject("Stress").AddComponent<StressKeeper>();
    // The keeper's Start reads the wanted counts and the sparks, so these fields must be filled
    // before it runs.
    keeper.want = want;
    keeper.enemyPool = &pool;
    // With no particles wanted the reference stays empty, and the keeper skips the emission and
    // reports zero.
    if (want.particles > 0) keeper.sparks = &AddSparks(scene, want.particles);
}

StressCounts StressLiveCounts() {
    const StressKeeper* keeper = StressKeeper::instance.get();
    return keeper ? keeper->live() : StressCounts{0, 0, 0, 0};
}

}  // namespace soul
