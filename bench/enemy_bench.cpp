// One frame of 300 awake enemies: each one's per-frame dispatch (excitement, aiming, turning,
// the eyes' look and the velocity), then the register's update of distances and danger.
// Reported per enemy ("per_enemy", seconds with an SI prefix: 150n is 150 ns). A second case runs
// the whole engine frame (physics, animators, eyes) over the same scene for comparison.
#include <benchmark/benchmark.h>

#include "content/enemies/EnemyBody.h"
#include "content/enemies/EyeTemplate.h"
#include "enemies/BaseEnemy.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "ship/ShipMain.h"

using namespace platform;

namespace {

constexpr int kEnemies = 300;

/// What a typical chaser does every frame.
class Chaser : public soul::BaseEnemy {
  public:
    void IdleMove() override {
        CheckExcitement();
        SetTarget(soul::ShipMain::instance->transform().position(), 0.0f);
        RotateToTarget();
        LookAtTarget(angleToTarget);
        SetVelocity(4.0f);
    }
};

struct Arena {
    Engine engine;
    soul::EnemyManager* reg = nullptr;
    std::vector<Chaser*> enemies;

    Arena() {
        HeadlessBackend::Install(engine);
        soul::ShipMain::dead = false;
        engine.RegisterScene("bench", [&](Scene& s) {
            GameObject& cam = s.CreateObject("Camera");
            cam.transform().SetPosition(vec3(0, 0, -10));
            cam.AddComponent<Camera>().orthographicSize = 10.0f;
            auto& arena = s.CreateObject("Arena").AddComponent<soul::GameChanger>();
            GameObject& ship = s.CreateObject("Ship");
            ship.tag = "PLAYER";
            ship.AddComponent<Rigidbody2D>();
            arena.player = &ship;
            arena.sm = &ship.AddComponent<soul::ShipMain>();
            reg = &s.CreateObject("Register").AddComponent<soul::EnemyManager>();
            for (int i = 0; i < kEnemies; ++i) {
                GameObject& o = s.CreateObject("enemy");
                o.tag = "ENEMY";
                // Half inside the view, half beyond it; some within excitement range.
                o.transform().SetPosition(
                    vec3(float(i % 30) * 2.0f - 30.0f, float(i / 30) * 2.0f - 10.0f, 0));
                auto& e = o.AddComponent<Chaser>();
                e.turnRate = 3.0f;
                e.excitementRange = 6.0f;
                e.rbe = &o.AddComponent<Rigidbody2D>();
                o.AddComponent<CircleCollider2D>().SetRadius(0.4f);
                soul::EnemyBodyParts parts =
                    soul::WearBody(e, SpriteFactory::Circle(0.4f), vec4(1, 0.3f, 0.4f, 1), 0.4f);
                soul::WearEyes(e, parts.body.transform(), {{-0.12f, 0.08f}, {0.12f, 0.08f}});
                enemies.push_back(&e);
            }
        });
        engine.LoadSceneNow("bench");
        engine.RunFrame(1.0f / 60.0f);
        engine.RunFrame(1.0f / 60.0f);  // awake: innactiveTime 0 ends on the first frame
    }
    bool ready() const {
        if (reg->enemiesOnScreen.size() != kEnemies) return false;
        for (const Chaser* e : enemies) {
            if (!e->active) return false;
        }
        return true;
    }
};

void BM_EnemyLogicFrame300(benchmark::State& state) {
    Arena a;
    if (!a.ready()) state.SkipWithError("enemies were not awake and registered");
    Time::deltaTime = 1.0f / 60.0f;
    for (auto _ : state) {
        for (Chaser* e : a.enemies) e->Update();
        a.reg->Update();
        benchmark::DoNotOptimize(a.reg->dangerCounter);
    }
    state.counters["per_enemy"] = benchmark::Counter(
        kEnemies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EnemyEngineFrame300(benchmark::State& state) {
    Arena a;
    if (!a.ready()) state.SkipWithError("enemies were not awake and registered");
    for (auto _ : state) a.engine.RunFrame(1.0f / 60.0f);
    state.counters["per_enemy"] = benchmark::Counter(
        kEnemies, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_EnemyLogicFrame300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnemyEngineFrame300)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
