// Frame cost of the stress scene (200 enemies, 400 shots, 300 drops, 2,000 sparks in the
// largest arena): logic and physics alone, the same frame drawn through the software
// renderer, and its physics bodies copied into a bare Box2D world and stepped raw.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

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

/// One Box2D step of the stress scene's bodies in a bare world: each iteration copies the
/// game's bodies as they are now (the game runs on between iterations, untimed), steps the
/// copy once untimed to find its contacts, then times one step.
void BM_StressBodiesInRawBox2D(benchmark::State& state) {
    StressGame game(false);
    auto* physics = game.engine->activeScene().FindService<PhysicsWorld>();
    double contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.engine->RunFrame(kFrame);
        std::unique_ptr<b2World> raw = CopyBodies(physics->world());
        raw->Step(Time::fixedDeltaTime, 8, 3);
        contacts += raw->GetContactCount();
        state.ResumeTiming();
        raw->Step(Time::fixedDeltaTime, 8, 3);
        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }
    state.counters["contacts"] = contacts / static_cast<double>(state.iterations());
    state.counters["game_contacts"] = physics->world().GetContactCount();
}

/// The game's own physics per step over the same stretch, for the ratio to the raw step.
void BM_StressPhysicsPerStep(benchmark::State& state) {
    StressGame game(false);
    for (auto _ : state) game.engine->RunFrame(kFrame);
    const FrameStats::Sample m = game.engine->frameStats().mean();
    // A frame of 1/60 s runs 1/60 / fixedDeltaTime steps on average.
    state.counters["physics_ms_per_step"] =
        m.physicsMs * static_cast<double>(Time::fixedDeltaTime) / static_cast<double>(kFrame);
}

}  // namespace

BENCHMARK(BM_StressLogicAndPhysics)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_StressDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_StressBodiesInRawBox2D)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_StressPhysicsPerStep)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_MAIN();
