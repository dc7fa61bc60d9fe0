// Frame cost of the ship's shots against a field of enemies, beside raw Box2D stepping the
// same bodies.
//
// Ours: Engine::RunFrame with one fixed step per frame: 400 bullets from the shipped template
// (kinematic trigger circles, piercing without limit) crossing 200 enemies (dynamic boxes on
// the register), every entry a hit through the register; the shots that leave the field come
// back in on the other side. The same frame with the clock stopped is timed too, so the step
// and its contact dispatch can be told from the rest of the frame.
// Raw: b2World::Step on the same bodies, with no listener, the same wrap-around.
// The physics layer alone, on bare bodies of the game's busiest mix, is physics_bench's game
// mix; this one adds what the game's shots do on top: the shipped bullet template and every
// hit through the register.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/EnemyManager.h"
#include "ship/Bullet.h"
#include "ship/ShipMain.h"

namespace {

using namespace platform;

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;
constexpr int kTimedSteps = 300;
constexpr int kShots = 400;
constexpr int kColumns = 20, kRows = 10;  // 200 enemies, 2 units apart
constexpr float kEnemyHalf = 0.3f;
constexpr float kShotRadius = 0.15f;  // the template's 0.5 at the stats' size 0.3
constexpr float kShotSpeed = 26.0f;
constexpr float kFieldHalf = 21.0f;

vec2 EnemyAt(int i) {
    return {-19.0f + 2.0f * static_cast<float>(i % kColumns),
            -9.0f + 2.0f * static_cast<float>(i / kColumns)};
}
/// 40 lanes half a unit apart, ten shots to a lane spread along it.
vec2 ShotAt(int i) {
    return {-kFieldHalf + 4.2f * static_cast<float>(i / 40),
            -9.75f + 0.5f * static_cast<float>(i % 40)};
}
float Wrapped(float x) {
    return x > kFieldHalf ? x - 2.0f * kFieldHalf : x;
}

/// An enemy that only counts what reaches it.
class Dummy : public soul::BaseEnemy {
  public:
    static inline long hits = 0;
    void InflictDamage(float, float, float, vec2) override { ++hits; }
};

/// Brings the shots that left the field back in on the far side.
class Wrapper : public Component {
  public:
    std::vector<Ref<GameObject>> shots;
    void Update() override {
        for (const Ref<GameObject>& s : shots) {
            Transform& t = s->transform();
            const vec3 p = t.position();
            if (p.x > kFieldHalf) t.SetPosition(vec3(Wrapped(p.x), p.y, p.z));
        }
    }
};

void BuildField(Scene& s) {
    s.CreateObject("Register").AddComponent<soul::EnemyManager>();
    GameObject& ship = s.CreateObject("Ship");
    ship.tag = "PLAYER";
    ship.transform().SetPosition(vec3(0, -40, 0));
    ship.AddComponent<soul::ShipMain>();
    for (int i = 0; i < kColumns * kRows; ++i) {
        GameObject& e = s.CreateObject("enemy");
        e.tag = "ENEMY";
        e.transform().SetPosition(vec3(EnemyAt(i), 0.0f));
        e.AddComponent<Rigidbody2D>();
        e.AddComponent<BoxCollider2D>().SetSize(vec2(2.0f * kEnemyHalf));
        e.AddComponent<Dummy>();
    }
    s.CreateObject("Wrapper").AddComponent<Wrapper>();
}

/// The shots go in once the field is awake, as weapons fire them.
void Fire(Wrapper& wrapper) {
    soul::StatsHolder::weaponStats stats;
    stats.damage = 1.0f;
    stats.piercing = 1e9f;
    stats.shotSpeed = kShotSpeed;
    stats.defaultSize = vec3(0.3f, 0.3f, 1.0f);
    for (int i = 0; i < kShots; ++i) {
        GameObject& shot =
            Instantiate(soul::BulletTemplate(), vec3(ShotAt(i), 0.0f), QuatZ(-90.0f));
        shot.GetRequiredComponent<soul::Bullet>().SetStats(stats);
        wrapper.shots.emplace_back(&shot);
    }
}

std::unique_ptr<Engine> StartField() {
    auto engine = std::make_unique<Engine>();
    Time::fixedDeltaTime = kStep;
    engine->RegisterScene("field", BuildField);
    engine->LoadSceneNow("field");
    engine->RunFrame(kStep);
    Fire(*FindObjectOfType<Wrapper>());
    for (int i = 0; i < kWarmUpSteps; ++i) engine->RunFrame(kStep);
    return engine;
}

void BM_ShotsFrame(benchmark::State& state) {
    auto engine = StartField();
    const long before = Dummy::hits;
    for (auto _ : state) engine->RunFrame(kStep);
    state.counters["hits/frame"] =
        static_cast<double>(Dummy::hits - before) / static_cast<double>(state.iterations());
}

void BM_ShotsFrameNoStep(benchmark::State& state) {
    auto engine = StartField();
    Time::timeScale = 0.0f;
    for (auto _ : state) engine->RunFrame(kStep);
    Time::timeScale = 1.0f;
}

struct RawField {
    std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, 0));
    std::vector<b2Body*> shots;
};

RawField BuildRaw() {
    RawField f;
    f.world->SetAllowSleeping(false);
    for (int i = 0; i < kColumns * kRows; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.allowSleep = false;
        def.position = {EnemyAt(i).x, EnemyAt(i).y};
        b2Body* e = f.world->CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(kEnemyHalf, kEnemyHalf);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1.0f;
        fd.friction = 0.4f;
        e->CreateFixture(&fd);
    }
    for (int i = 0; i < kShots; ++i) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.allowSleep = false;
        def.fixedRotation = true;
        def.position = {ShotAt(i).x, ShotAt(i).y};
        def.linearVelocity = {kShotSpeed, 0.0f};
        b2Body* s = f.world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kShotRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        s->CreateFixture(&fd);
        f.shots.push_back(s);
    }
    return f;
}

void RawStep(RawField& f) {
    f.world->Step(kStep, 8, 3);
    for (b2Body* s : f.shots) {
        const b2Vec2 p = s->GetPosition();
        if (p.x > kFieldHalf) s->SetTransform({Wrapped(p.x), p.y}, 0.0f);
    }
}

void BM_RawBox2DShots(benchmark::State& state) {
    RawField f = BuildRaw();
    for (int i = 0; i < kWarmUpSteps; ++i) RawStep(f);
    for (auto _ : state) RawStep(f);
    state.counters["contacts"] = f.world->GetContactCount();
}

BENCHMARK(BM_ShotsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kTimedSteps);
BENCHMARK(BM_RawBox2DShots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kTimedSteps);
BENCHMARK(BM_ShotsFrameNoStep)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Time("BM_ShotsFrame");
    const double raw = reporter.Time("BM_RawBox2DShots");
    const double idle = reporter.Time("BM_ShotsFrameNoStep");
    if (ours >= 0 && raw > 0) {
        std::printf("400 shots, 200 enemies: frame %.3f ms, raw Box2D step %.3f ms, ratio %.2f",
                    ours, raw, ours / raw);
        if (idle >= 0) {
            std::printf(
                "; without its step %.3f ms, so step and dispatch %.3f ms, ratio %.2f "
                "(target <= 1.30)",
                idle, ours - idle, (ours - idle) / raw);
        }
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
