// Frame cost of the engine core: Update dispatch and routine resumption, per object.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Core.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace platform;

class Counter : public Component {
  public:
    int n = 0;
    void Update() override { ++n; }
};

class Waiter : public Component {
  public:
    int n = 0;
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    }
};

void BM_UpdateDispatch(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) CreateGameObject("c").AddComponent<Counter>();
    engine.RunFrame(1.0f / 60.0f);  // Start pass
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    // Printed with an SI suffix: "8.2n" is 8.2 ns per object per frame.
    state.counters["time_per_object"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& w = CreateGameObject("w").AddComponent<Waiter>();
        w.StartRoutine(w.Loop());
    }
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    // Printed with an SI suffix: "8.2n" is 8.2 ns per object per frame.
    state.counters["time_per_object"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// Starts a routine and a delayed call each time it is switched on, as pooled enemies do.
class Pooled : public Component {
  public:
    int calls = 0;
    void Messages(MessageTable& t) override { t.on("Fire", &Pooled::Fire); }
    void Fire() { ++calls; }
    void OnEnable() override {
        StartRoutine(Wander());
        Invoke("Fire", 5.0f);
    }
    Routine Wander() {
        for (;;) co_await WaitForSeconds(1.0f);
    }
};

/// A waiting delayed call, for the crowd.
class Caller : public Component {
  public:
    void Messages(MessageTable& t) override { t.on("Later", &Caller::Later); }
    void Later() {}
};

/// Switching one pooled object (sprite, body, collider, a child sprite, a routine and a
/// delayed call) off and on again, among `range(0)` other live sprites and 500 pending calls
/// on other objects.
void BM_SwitchOffOn(benchmark::State& state) {
    Engine engine;
    const int others = static_cast<int>(state.range(0));
    const Sprite* dot = &SpriteFactory::Circle(0.2f);
    for (int i = 0; i < others; ++i) {
        GameObject& o = CreateGameObject("other");
        o.AddComponent<SpriteRenderer>().sprite = dot;
        if (i < 500) o.AddComponent<Caller>().Invoke("Later", 1000.0f);
    }
    for (int i = others; i < 500; ++i) {
        CreateGameObject("caller").AddComponent<Caller>().Invoke("Later", 1000.0f);
    }
    GameObject& target = CreateGameObject("target");
    target.AddComponent<SpriteRenderer>().sprite = dot;
    target.AddComponent<Rigidbody2D>();
    target.AddComponent<CircleCollider2D>();
    target.AddComponent<Pooled>();
    CreateGameObject("flame", &target.transform()).AddComponent<SpriteRenderer>().sprite = dot;
    engine.RunFrame(1.0f / 60.0f);
    int n = 0;
    for (auto _ : state) {
        target.SetActive(false);
        target.SetActive(true);
        if (++n % 1000 == 0) {
            // A frame now and then sweeps up the stopped routines and calls, as the game's do.
            state.PauseTiming();
            engine.RunFrame(1.0f / 60.0f);
            state.ResumeTiming();
        }
    }
    state.counters["pending calls"] = 500;
}
/// An object like an enemy: a few components, one of which answers "CallOnHit".
class Health : public Component {
  public:
    float hp = 1e9f;
    void Messages(MessageTable& t) override {
        t.on("CallOnHit", &Health::CallOnHit);
        t.on("Death", &Health::Death);
    }
    void CallOnHit(float d) { hp -= d; }
    void Death() {}
};

GameObject& MakeTarget() {
    GameObject& o = CreateGameObject("enemy");
    o.AddComponent<SpriteRenderer>();
    o.AddComponent<Counter>();
    o.AddComponent<Health>();
    o.AddComponent<Waiter>();
    return o;
}

void BM_SendMessageByName(benchmark::State& state) {
    Engine engine;
    GameObject& o = MakeTarget();
    for (auto _ : state) benchmark::DoNotOptimize(o.SendMessage("CallOnHit", 1.0f));
}
BENCHMARK(BM_SendMessageByName);

void BM_SendMessageById(benchmark::State& state) {
    Engine engine;
    GameObject& o = MakeTarget();
    static const MessageId kHit{"CallOnHit"};
    for (auto _ : state) benchmark::DoNotOptimize(o.SendMessage(kHit, 1.0f));
}
BENCHMARK(BM_SendMessageById);

/// The reference: the same operation called directly through a pointer found once.
void BM_DirectCall(benchmark::State& state) {
    Engine engine;
    GameObject& o = MakeTarget();
    Health* h = o.GetComponent<Health>();
    for (auto _ : state) {
        h->CallOnHit(1.0f);
        benchmark::DoNotOptimize(h->hp);
    }
}
BENCHMARK(BM_DirectCall);

BENCHMARK(BM_SwitchOffOn)->Arg(100)->Arg(3000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
