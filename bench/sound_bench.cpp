// What the game's sound tables cost at start-up: every clip rendered, as RegisterContent does.
#include <benchmark/benchmark.h>

#include "content/sound/GameSounds.h"
#include "platform/audio/AudioClipLibrary.h"

namespace {

void BM_RenderShippedSounds(benchmark::State& state) {
    const std::string dir = soul::GameSounds::ShippedDataFolder();
    for (auto _ : state) {
        platform::AudioClipLibrary lib;
        soul::GameSounds::Load(dir, lib);
        benchmark::DoNotOptimize(lib.size());
    }
}
BENCHMARK(BM_RenderShippedSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
