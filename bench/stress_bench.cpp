// Frame cost of the stress scene (200 enemies, 400 shots, 300 drops, 2,000 sparks in the
// largest arena): logic and physics alone, the same frame drawn through the software
// renderer, and its physics bodies copied into a bare Box2D world and stepped raw.
// The goal: physics per step within 1.3 x the raw world's step.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/scenes/StressScene.h"
#include "platform/audio/Audio.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Core.h"
#include "platform/core/FrameStats.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer2D.h"
#include "platform/store/StartSaveStore.h"
#include "state/StatsHolder.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 180;  // counts filled, arena at its largest
constexpr uint64_t kSeed = 5;
// Box2D steps timed per copy in the raw reference: a few rounds of broad-phase refiling.
constexpr int kRawSteps = 12;

/// The program's start-up, headless, in a throwaway save folder, with the stress scene loaded
/// and warmed up.
struct StressGame {
    explicit StressGame(bool drawn) {
        char pattern[] = "/tmp/soul-stress-XXXXXX";
        folder = mkdtemp(pattern);
        Random::InitState(kSeed);
        engine = std::make_unique<Engine>();
        Application::isHeadless = true;
        Application::assetsPath = SOUL_SOURCE_ASSETS;
        StartSaveStore(*engine, folder);
        HeadlessBackend::Options opt;
        opt.offscreenDrawing = drawn;
        Renderer2D& renderer = HeadlessBackend::Install(*engine, opt);
        renderer.drawOnlyCaptures = !drawn;
        StartAudio(*engine, true);
        soul::RegisterContent(*engine);
        engine->LoadSceneNow("Stress");
        for (int i = 0; i < kWarmUpFrames; ++i) engine->RunFrame(kFrame);
        engine->frameStats().Clear();
    }
    ~StressGame() {
        engine.reset();
        soul::StatsHolder::instance.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Report(benchmark::State& state) {
        const FrameStats::Sample m = engine->frameStats().mean();
        state.counters["physics_ms"] = m.physicsMs;
        state.counters["draw_ms"] = m.drawMs;
        const soul::StressCounts live = soul::StressLiveCounts();
        state.counters["enemies"] = live.enemies;
        state.counters["shots"] = live.shots;
        state.counters["pickups"] = live.pickups;
        state.counters["particles"] = live.particles;
        state.counters["peak_MB"] =
            static_cast<double>(FrameStats::PeakMemoryBytes()) / (1024.0 * 1024.0);
    }
    std::string folder;
    std::unique_ptr<Engine> engine;
};

void BM_StressLogicAndPhysics(benchmark::State& state) {
    StressGame game(false);
    for (auto _ : state) game.engine->RunFrame(kFrame);
    game.Report(state);
}

void BM_StressDrawn(benchmark::State& state) {
    StressGame game(true);
    for (auto _ : state) game.engine->RunFrame(kFrame);
    game.Report(state);
}

/// The game's layer matrix, which the game's fixtures carry in their group index; without
/// it the bare world would build contacts the game never does.
struct LayerFilter : b2ContactFilter {
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return !Physics2D::GetIgnoreLayerCollision(a->GetFilterData().groupIndex,
                                                   b->GetFilterData().groupIndex);
    }
};

/// Every enabled body of `from` with its fixtures, velocities and flags, in a world that has
/// no listener, filtered by the layer matrix alone.
std::unique_ptr<b2World> CopyBodies(b2World& from) {
    static LayerFilter filter;
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetContactFilter(&filter);
    world->SetAllowSleeping(from.GetAllowSleeping());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.gravityScale = b->GetGravityScale();
        b2Body* copy = world->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData md;
        b->GetMassData(&md);
        copy->SetMassData(&md);
    }
    return world;
}

/// Box2D's cost per step for the stress scene's bodies in a bare world. Each iteration
/// copies the game's bodies as they are now (the game runs on between iterations, untimed),
/// steps the copy once untimed to find its contacts, then times the next kRawSteps steps.
/// One step is not enough: a moving shape is re-filed in the broad phase only every few
/// steps, and in a fresh copy every shot is re-filed in the same steps, so single steps
/// range from about 0.4 to 1.3 ms; the mean over a run of them is the cost per step.
void BM_StressBodiesInRawBox2D(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    StressGame game(false);
    auto* physics = game.engine->activeScene().FindService<PhysicsWorld>();
    double contacts = 0;
    double firstStep = 0;
    for (auto _ : state) {
        game.engine->RunFrame(kFrame);
        std::unique_ptr<b2World> raw = CopyBodies(physics->world());
        raw->Step(Time::fixedDeltaTime, 8, 3);
        contacts += raw->GetContactCount();
        double total = 0;
        for (int i = 0; i < kRawSteps; ++i) {
            const Clock::time_point start = Clock::now();
            raw->Step(Time::fixedDeltaTime, 8, 3);
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            total += s;
            if (i == 0) firstStep += s;
        }
        state.SetIterationTime(total / kRawSteps);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["contacts"] = contacts / n;
    state.counters["game_contacts"] = physics->world().GetContactCount();
    // The single step after the copy's first: what this reference once timed alone.
    state.counters["first_step_ms"] = firstStep * 1000.0 / n;
}

/// The game's own physics per step over the same stretch, for the ratio to the raw step;
/// split into the engine's part (sync, Box2D, contact collection and calls) and game
/// code's fixed step (FixedUpdate and the routines waiting for it), which the raw world
/// does not run.
void BM_StressPhysicsPerStep(benchmark::State& state) {
    StressGame game(false);
    b2World& world = game.engine->activeScene().FindService<PhysicsWorld>()->world();
    double box2dMs = 0;
    int steps = 0;
    for (auto _ : state) {
        const float before = Time::fixedTime;
        game.engine->RunFrame(kFrame);
        // At most one step per frame here; Box2D times its own step.
        if (Time::fixedTime != before) {
            box2dMs += world.GetProfile().step;
            ++steps;
        }
    }
    const FrameStats::Sample m = game.engine->frameStats().mean();
    // A frame of 1/60 s runs 1/60 / fixedDeltaTime steps on average.
    const double perStep = static_cast<double>(Time::fixedDeltaTime) / static_cast<double>(kFrame);
    state.counters["physics_ms_per_step"] = m.physicsMs * perStep;
    state.counters["engine_ms_per_step"] = (m.physicsMs - m.fixedLogicMs) * perStep;
    state.counters["fixed_logic_ms_per_step"] = m.fixedLogicMs * perStep;
    // Of the engine's part, b2World::Step itself (with the contact listener it calls).
    state.counters["box2d_ms_per_step"] = steps > 0 ? box2dMs / steps : 0.0;
}

}  // namespace

BENCHMARK(BM_StressLogicAndPhysics)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_StressDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_StressBodiesInRawBox2D)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->UseManualTime();
BENCHMARK(BM_StressPhysicsPerStep)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
