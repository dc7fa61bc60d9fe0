// Frame cost of the engine core: Update dispatch and routine resumption, per object.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Core.h"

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

}  // namespace

BENCHMARK_MAIN();
