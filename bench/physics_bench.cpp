// Frame cost of the physics layer against raw Box2D stepping the same bodies.
//
// Ours: Engine::RunFrame with one fixed step per frame (sync in, Box2D step, our overlap and
// sweep passes, transform write-back, contact dispatch, and the frame's other passes).
// Raw: b2World::Step on an identical world built directly, with no listener.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../tests/platform/physics/PhysicsStressScene.h"
#include "RatioReporter.h"
#include "platform/core/Core.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace platform;
using soul::test::StressLayout;

// Passed as the frame time and also set as the engine's fixed step, which is what gives one
// physics step per frame. If the two differed, a frame would hold more or fewer steps than the raw
// side.
constexpr float kStep = 0.02f;
// Both sides time the same stretch of the simulation: steps 100 to 400.
constexpr int kWarmUpSteps = 100;
// The text "iterations:300" in main is built from this number by hand; change both together, or
// main finds no times and prints no ratios.
constexpr int kTimedSteps = 300;
// Both sides reset the generator to this seed just before building, so the same draws give the
// same starting positions and velocities.
constexpr uint64_t kSeed = 11;

// The engine's half of the pair with BM_RawBox2D: same seed, ball count, warm-up and step length.
// Loading and warming up are outside the timed loop.
void BM_EngineFrame(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    Random::InitState(kSeed);
    auto engine = std::make_unique<Engine>();
    Time::fixedDeltaTime = kStep;
    engine->RegisterScene("stress",
                          [balls](Scene& s) { soul::test::BuildPhysicsStress(s, balls); });
    engine->LoadSceneNow("stress");
    for (int i = 0; i < kWarmUpSteps; ++i) engine->RunFrame(kStep);
    for (auto _ : state) engine->RunFrame(kStep);
    // The count at the end of the run; compare it with the raw side's to see whether the two
    // worlds carry a similar load.
    state.counters["contacts"] =
        engine->activeScene().FindService<PhysicsWorld>()->world().GetContactCount();
    // The counters have been adding up since the scene was loaded, so the sum is divided by
    // warm-up plus timed steps: 100 + 300 = 400.
    int calls = 0;
    for (auto* c : FindObjectsOfType<soul::test::StressCounter>())
        calls += c->collisions + c->triggers;
    state.counters["calls/frame"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations() + kWarmUpSteps);
}

/// The same frame with the clock stopped: the engine's own passes, no physics step.
void BM_EngineFrameNoStep(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    Random::InitState(kSeed);
    auto engine = std::make_unique<Engine>();
    Time::fixedDeltaTime = kStep;
    engine->RegisterScene("stress",
                          [balls](Scene& s) { soul::test::BuildPhysicsStress(s, balls); });
    engine->LoadSceneNow("stress");
    for (int i = 0; i < kWarmUpSteps; ++i) engine->RunFrame(kStep);
    // Stopped only after the warm-up, so the frames timed here hold a scene that is already in
    // motion, with its contacts in place.
    Time::timeScale = 0.0f;
    for (auto _ : state) engine->RunFrame(kStep);
    // The scale is static and outlives this engine, so it is put back for the benchmarks that
    // follow.
    Time::timeScale = 1.0f;
}

/// A free-flying raw ball of unit mass, placed and launched from the shared random sequence
/// in the order the engine-side scenes draw it; `halo` above 0 adds a sensor ring.
b2Body* AddRawBall(b2World& world, float inner, float speed, float radius, float halo = 0.0f) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.allowSleep = false;
    // The draws have to stay in this order, x, y, then velocity. Swapping them would hand the same
    // random numbers to different quantities, and the two worlds would no longer match.
    def.position.x = Random::Range(-inner, inner);
    def.position.y = Random::Range(-inner, inner);
    const vec2 v = Random::insideUnitCircle() * speed;
    def.linearVelocity = {v.x, v.y};
    def.angularDamping = 0.05f;
    b2Body* ball = world.CreateBody(&def);
    b2CircleShape solid;
    solid.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &solid;
    fd.density = 1.0f;
    // No friction and full restitution, so the balls keep bouncing and the load does not fade
    // during the run.
    fd.friction = 0.0f;
    fd.restitution = 1.0f;
    ball->CreateFixture(&fd);
    if (halo > 0.0f) {
        b2CircleShape ring;
        ring.m_radius = halo;
        b2FixtureDef hd;
        hd.shape = &ring;
        hd.density = 1.0f;
        // A sensor reports overlaps but pushes nothing away, so the ring adds contacts without
        // changing how the balls bounce.
        hd.isSensor = true;
        ball->CreateFixture(&hd);
    }
    b2MassData md;
    ball->GetMassData(&md);
    // Scales the ball to mass 1 while keeping its mass distribution. A solid of radius 0.5 at
    // density 1 has mass 0.785 and inertia 0.098, which becomes 0.125. The inertia has to be
    // divided first: once the mass is set to 1, the factor is lost.
    md.I /= md.mass;
    md.mass = 1.0f;
    ball->SetMassData(&md);
    return ball;
}

/// Four static walls of thickness `t` round a square of half-width `half`, as the stress
/// scenes build them.
void AddRawWalls(b2World& world, float half, float t) {
    // Centres lie half a thickness outside the square, so the inner faces fall exactly on its
    // edge. With half 10 and t 1, the left wall is centred at -10.5 and covers -11 to -10.
    const b2Vec2 wallPos[4] = {
        {-half - t / 2, 0}, {half + t / 2, 0}, {0, -half - t / 2}, {0, half + t / 2}};
    // The side walls are longer by one thickness at each end and so close the corners: 22 high
    // against 20 wide for the top and bottom in that example.
    const b2Vec2 wallSize[4] = {
        {t, 2 * half + 2 * t}, {t, 2 * half + 2 * t}, {2 * half, t}, {2 * half, t}};
    for (int i = 0; i < 4; ++i) {
        b2BodyDef def;
        def.position = wallPos[i];
        b2Body* wall = world.CreateBody(&def);
        b2PolygonShape box;
        // SetAsBox takes half extents, hence the division by two. The body type is left at its
        // default, static.
        box.SetAsBox(wallSize[i].x / 2, wallSize[i].y / 2);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        wall->CreateFixture(&fd);
    }
}

/// The same walls and balls as BuildPhysicsStress, drawn from the same random sequence.
std::unique_ptr<b2World> BuildRaw(int balls) {
    Random::InitState(kSeed);
    auto world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetAllowSleeping(false);
    const float half = StressLayout::HalfWidth(balls);
    AddRawWalls(*world, half, StressLayout::kWallThickness);
    // Keeps each ball's halo, and so its solid circle too, inside the walls at the start.
    const float inner = half - StressLayout::kHaloRadius;
    for (int i = 0; i < balls; ++i) {
        AddRawBall(*world, inner, StressLayout::kSpeed, StressLayout::kBallRadius,
                   StressLayout::kHaloRadius);
    }
    return world;
}

// The raw half of the pair: it steps the world from BuildRaw with nothing around it, so the
// engine's figure divided by this one shows what the engine adds.
void BM_RawBox2D(benchmark::State& state) {
    auto world = BuildRaw(static_cast<int>(state.range(0)));
    // 8 and 3 are the velocity and position iterations of the Box2D solver. They set much of the
    // cost of a step, so warm-up and timed steps use the same values.
    for (int i = 0; i < kWarmUpSteps; ++i) world->Step(kStep, 8, 3);
    for (auto _ : state) world->Step(kStep, 8, 3);
    state.counters["contacts"] = world->GetContactCount();
}

/// The game's stress mix (see BuildGameMix) at `range(0)` times its size.
void BM_GameMixFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Random::InitState(kSeed);
    auto engine = std::make_unique<Engine>();
    Time::fixedDeltaTime = kStep;
    engine->RegisterScene("mix", [scale](Scene& s) { soul::test::BuildGameMix(s, scale); });
    engine->LoadSceneNow("mix");
    for (int i = 0; i < kWarmUpSteps; ++i) engine->RunFrame(kStep);
    for (auto _ : state) engine->RunFrame(kStep);
    state.counters["contacts"] =
        engine->activeScene().FindService<PhysicsWorld>()->world().GetContactCount();
    // Sums over the whole run, warm-up included, and so is divided by 400 steps like the calls in
    // BM_EngineFrame.
    int enters = 0;
    for (auto* c : FindObjectsOfType<soul::test::MixCounter>()) enters += c->enters;
    state.counters["enters/frame"] =
        static_cast<double>(enters) / static_cast<double>(state.iterations() + kWarmUpSteps);
}

/// The same bodies built straight in Box2D, drawn from the same random sequence, with the
/// shots carried across the arena the same way after each step.
struct RawMix {
    std::unique_ptr<b2World> world;
    // Non-owning: the bodies belong to the world and live as long as it does. Moving a RawMix
    // moves only the pointer to the world, so these stay valid.
    std::vector<b2Body*> shots;
    float half = 0;
    // Mirrors the coordinate that has left the arena and keeps the velocity. With half 10, a shot
    // at (10.2, 3) goes to (-10.2, 3). It crossed the edge in its last step, so that step was at
    // least 0.2 long, and the next one brings it back to the edge or inside it.
    void WrapShots() {
        for (b2Body* b : shots) {
            const b2Vec2 p = b->GetPosition();
            if (std::abs(p.x) > half || std::abs(p.y) > half) {
                b->SetTransform(
                    {std::abs(p.x) > half ? -p.x : p.x, std::abs(p.y) > half ? -p.y : p.y},
                    b->GetAngle());
            }
        }
    }
};

// Draws from the random sequence in a fixed order: all enemies, then shots, then pickups. Adding a
// draw or reordering the loops shifts every later value and breaks the match with the engine's
// scene.
RawMix BuildRawMix(int scale) {
    using L = soul::test::GameMixLayout;
    Random::InitState(kSeed);
    RawMix mix;
    mix.world = std::make_unique<b2World>(b2Vec2(0, 0));
    b2World& world = *mix.world;
    world.SetAllowSleeping(false);
    const float half = L::HalfWidth(scale);
    mix.half = half;
    AddRawWalls(world, half, L::kWallThickness);
    // One margin for all three kinds of body, so they start at least a unit from the walls,
    // measured from their centres.
    const float inner = half - 1.0f;
    // Leaves out the halo argument, so an enemy has a single solid fixture.
    for (int i = 0; i < L::kEnemies * scale; ++i)
        AddRawBall(world, inner, L::kEnemySpeed, L::kEnemyRadius);
    for (int i = 0; i < L::kShots * scale; ++i) {
        b2BodyDef def;
        // Kinematic bodies keep their set velocity and are not pushed by contacts. Box2D only
        // makes contacts where at least one body is dynamic, so shots meet enemies but not walls,
        // pickups or each other; that is why WrapShots has to bring them back.
        def.type = b2_kinematicBody;
        def.allowSleep = false;
        def.position.x = Random::Range(-inner, inner);
        def.position.y = Random::Range(-inner, inner);
        // The third draw for each shot, after x and y. An angle of 90 degrees sends it straight up
        // at full shot speed.
        const float a = glm::radians(Random::Range(0.0f, 360.0f));
        def.linearVelocity = {std::cos(a) * L::kShotSpeed, std::sin(a) * L::kShotSpeed};
        b2Body* shot = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = L::kShotRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.density = 1.0f;
        fd.isSensor = true;
        shot->CreateFixture(&fd);
        mix.shots.push_back(shot);
    }
    // Pickups keep the default static type and are sensors, so they stay in place and only
    // register overlaps with enemies.
    for (int i = 0; i < L::kPickups * scale; ++i) {
        b2BodyDef def;
        def.position.x = Random::Range(-inner, inner);
        def.position.y = Random::Range(-inner, inner);
        b2Body* pickup = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = L::kPickupRadius;
        b2FixtureDef fd;
        fd.shape = &circle;
        fd.isSensor = true;
        pickup->CreateFixture(&fd);
    }
    return mix;
}

void BM_RawGameMix(benchmark::State& state) {
    RawMix mix = BuildRawMix(static_cast<int>(state.range(0)));
    // Wrapping is timed along with the step, because carrying the shots across the arena is part
    // of the engine side's frame as well.
    auto step = [&] {
        mix.world->Step(kStep, 8, 3);
        mix.WrapShots();
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
    state.counters["contacts"] = mix.world->GetContactCount();
}

// Each size's pair runs back to back, so both see the same machine load.
BENCHMARK(BM_EngineFrame)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);
// UseRealTime and Iterations both add a part to the reported name, giving
// "BM_RawBox2D/500/iterations:300/real_time". The lookups in main depend on those parts and on
// their order.
BENCHMARK(BM_RawBox2D)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);
// Registered a second time rather than with two arguments on one registration, which would run
// both engine sizes before either raw one.
BENCHMARK(BM_EngineFrame)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);
BENCHMARK(BM_RawBox2D)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);
BENCHMARK(BM_GameMixFrame)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);
BENCHMARK(BM_RawGameMix)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);
BENCHMARK(BM_GameMixFrame)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);
BENCHMARK(BM_RawGameMix)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);
// Not half of a ratio, so both sizes share one registration at the end.
BENCHMARK(BM_EngineFrameNoStep)
    ->Arg(500)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kTimedSteps);

}  // namespace

// Takes the place of BENCHMARK_MAIN so that a RatioReporter can collect the times. The summary is
// printed after all benchmarks have run, from the names it stored.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // An unknown flag ends the program with code 1 before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"500", "2000"}) {
        const double ours =
            reporter.Time(std::string("BM_EngineFrame/") + n + "/iterations:300/real_time");
        const double raw =
            reporter.Time(std::string("BM_RawBox2D/") + n + "/iterations:300/real_time");
        // A negative time means that the run was filtered out or failed. A ratio needs both
        // halves, so that size is left out of the summary.
        if (ours < 0 || raw < 0) continue;
        // Optional, unlike the other two: when it did not run, the ratio is still printed without
        // the extra figure.
        const double idle =
            reporter.Time(std::string("BM_EngineFrameNoStep/") + n + "/iterations:300/real_time");
        // The printed unit relies on the benchmarks being registered in milliseconds. A frame of
        // 2.6 ms against a raw step of 2.0 ms gives 1.30, just on the target.
        std::printf(
            "%5s circles: frame %.3f ms, raw Box2D step %.3f ms, ratio %.2f (target <= 1.30)", n,
            ours, raw, ours / raw);
        if (idle >= 0) std::printf("; the frame without its step %.3f ms", idle);
        std::printf("\n");
    }
    // The same summary for the game mix, where n is the scale and not a number of balls.
    for (const char* n : {"1", "2"}) {
        const double ours =
            reporter.Time(std::string("BM_GameMixFrame/") + n + "/iterations:300/real_time");
        const double raw =
            reporter.Time(std::string("BM_RawGameMix/") + n + "/iterations:300/real_time");
        if (ours < 0 || raw < 0) continue;
        std::printf("game mix x%s: frame %.3f ms, raw Box2D %.3f ms, ratio %.2f (target <= 1.30)\n",
                    n, ours, raw, ours / raw);
    }
    benchmark::Shutdown();
    return 0;
}
