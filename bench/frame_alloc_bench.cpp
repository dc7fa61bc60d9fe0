// Heap allocations in a steady frame: a live arena where nothing spawns (bouncing bodies with
// trigger halos, sprites, routines, repeating calls, messages), counted per frame by
// replacing the program's global operator new. Each part also runs alone, so a figure other
// than 0 points at its pass.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "../tests/platform/physics/PhysicsStressScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Atomic because any thread may allocate; relaxed order is enough, as only the total matters and
// it guards no other data. It is not reset, so readers take the difference between two loads.
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// These replace the global pair, so malloc and free match; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Goes straight to malloc instead of through the single-object form, so an array counts once and
// not twice.
void* operator new[](std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(a);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}
// Memory from malloc and from aligned_alloc is released by the same free, so all the delete forms
// share one body. Releases are not counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace platform;

// Serves as both the frame length and the fixed step, so each frame advances physics by one step.
constexpr float kFrame = 0.02f;
// 200 frames are 4 s of simulated time, in which containers can grow to their working size before
// counting starts.
constexpr int kWarmUpFrames = 200;

/// Waits on every kind of clock, sends itself a message and keeps a repeating call.
class Busy : public Component {
  public:
    int beats = 0;
    float hits = 0;
    // InvokeRepeating and SendMessage below reach these methods by name, so the strings have to
    // match.
    void Messages(MessageTable& t) override {
        t.on("Beat", &Busy::Beat);
        t.on("CallOnHit", &Busy::CallOnHit);
    }
    void Beat() { ++beats; }
    void CallOnHit(float d) { hits += d; }
    void Start() override {
        StartRoutine(Pulse());
        StartRoutine(Tick());
        InvokeRepeating("Beat", 0.1f, 0.25f);
    }
    void Update() override {
        transform().RotateZ(30.0f * Time::deltaTime);
        SendMessage("CallOnHit", 0.5f);
    }
    // Loops on the scaled clock: 0.3 s is 15 frames at the frame length used here. The coroutine
    // frame is allocated once, in Start, and then reused for every wait.
    Routine Pulse() {
        for (;;) {
            co_await WaitForSeconds(0.3f);
            ++beats;
        }
    }
    // Passes through three different wait queues in turn, so one routine exercises the frame,
    // fixed-step and end-of-frame passes.
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            co_await WaitForFixedUpdate();
            co_await EndOfFrame();
        }
    }
};

// The benchmarks below fill this by position, in the order physics, sprites, routines. Reordering
// the fields would silently switch on the wrong parts.
struct Parts {
    bool physics = true;
    bool sprites = true;
    bool routines = true;
};

void BuildArena(Scene& s, const Parts& parts) {
    GameObject& cam = s.CreateObject("Camera");
    cam.transform().SetPosition(vec3(0, 0, -10));
    cam.AddComponent<Camera>().orthographicSize = 12.0f;
    if (parts.physics) soul::test::BuildPhysicsStress(s, 300);
    if (parts.sprites) {
        for (int i = 0; i < 300; ++i) {
            GameObject& o = s.CreateObject("sprite");
            // 30 columns by 10 rows, from (-15, -5) to (14, 4).
            o.transform().SetPosition(vec2(float(i % 30) - 15.0f, float(i / 30) - 5.0f));
            auto& sr = o.AddComponent<SpriteRenderer>();
            sr.sprite = &SpriteFactory::Circle(0.3f);
            // Neighbours get different orders, 0 to 4, so creation order is not drawing order.
            sr.sortingOrder = i % 5;
        }
    }
    if (parts.routines) {
        for (int i = 0; i < 200; ++i) s.CreateObject("busy").AddComponent<Busy>();
    }
}

// Loads the chosen parts, runs the warm-up, then counts allocations over the timed frames only.
// Setup and container growth fall before the first reading of the counter.
void RunArena(benchmark::State& state, Parts parts) {
    Random::InitState(3);
    auto engine = std::make_unique<Engine>();
    Renderer2D& renderer = HeadlessBackend::Install(*engine);
    Time::fixedDeltaTime = kFrame;
    engine->RegisterScene("arena", [parts](Scene& s) { BuildArena(s, parts); });
    engine->LoadSceneNow("arena");
    auto frame = [&] {
        engine->RunFrame(kFrame);
        // The headless backend draws nothing; build the frame as a window would.
        renderer.BuildFrame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const uint64_t before = g_allocations.load();
    for (auto _ : state) frame();
    // Read before state.counters is touched, since inserting into that map allocates too. 600
    // allocations over 300 iterations would be reported as 2 per frame.
    const uint64_t count = g_allocations.load() - before;
    state.counters["allocations/frame"] =
        static_cast<double>(count) / static_cast<double>(state.iterations());
}

void BM_SteadyFrame(benchmark::State& state) {
    // Empty braces keep the defaults, so all three parts are on.
    RunArena(state, {});
}
void BM_SteadyFramePhysicsOnly(benchmark::State& state) {
    RunArena(state, {true, false, false});
}
void BM_SteadyFrameSpritesOnly(benchmark::State& state) {
    RunArena(state, {false, true, false});
}
void BM_SteadyFrameRoutinesOnly(benchmark::State& state) {
    RunArena(state, {false, false, true});
}

// A fixed count makes each case average over the same 300 frames, 6 s of simulated time, whatever
// the machine's speed.
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_SteadyFramePhysicsOnly)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_SteadyFrameSpritesOnly)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_SteadyFrameRoutinesOnly)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
