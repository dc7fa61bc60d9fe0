// The cost of the look: one 1280x720 frame of the stress scene through the OpenGL renderer at
// each graphics level, from the highest (bloom and CRT passes) to the lowest (no passes),
// taken in turn frame by frame in one run so the machine's other work weighs on all alike.
// Prints the high-over-lowest ratio; the goal is at most 1.5 under Mesa's software GL. Runs on
// SDL's offscreen video driver unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlGraphicsDevice.h"
#include "platform/core/Core.h"
#include "platform/render/Renderer2D.h"
#include "platform/store/StartSaveStore.h"
#include "presentation/PostProcessingManager.h"
#include "state/StatsHolder.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 180;

void SetLevel(const char* level) {
    soul::StatsHolder::instance->graphics = level;
    soul::PostProcessingManager::instance->SetEffects();
}

void BM_StressFrameHighVersusLowest(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    char pattern[] = "/tmp/soul-effects-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    {
        Random::InitState(5);
        Engine engine;
        Application::assetsPath = SOUL_SOURCE_ASSETS;
        StartSaveStore(engine, folder);
        SdlBackend::Options options;
        options.vsync = false;
        SdlBackend& window = SdlBackend::Install(engine, options);
        StartAudio(engine, true);
        soul::RegisterContent(engine);
        engine.LoadSceneNow("Stress");
        for (int i = 0; i < kWarmUpFrames; ++i) engine.RunFrame(kFrame);
        auto* device = dynamic_cast<SdlGraphicsDevice*>(Renderer2D::current()->device());
        if (!device || !device->screenEffects()) {
            state.SkipWithError("no OpenGL screen effects here");
            return;
        }
        const char* levels[] = {"high", "medium", "low", "verylow"};
        double spent[4] = {};
        auto timed = [&](const char* level) {
            SetLevel(level);
            window.WaitForDrawing();
            const auto start = Clock::now();
            engine.RunFrame(kFrame);
            window.WaitForDrawing();  // the GPU's share counts too
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        for (auto _ : state) {
            for (int i = 0; i < 4; ++i) spent[i] += timed(levels[i]);
        }
        const double n = static_cast<double>(state.iterations());
        for (int i = 0; i < 4; ++i) state.counters[std::string(levels[i]) + "_ms"] = spent[i] / n;
        state.counters["ratio"] = spent[0] / spent[3];
        state.SetLabel(window.rendererName());
        std::printf(
            "stress frame at 1280x720: high %.2f ms, medium %.2f ms, low %.2f ms, lowest "
            "%.2f ms; high over lowest %.2f (goal <= 1.50)\n",
            spent[0] / n, spent[1] / n, spent[2] / n, spent[3] / n, spent[0] / spent[3]);
    }
    soul::StatsHolder::instance.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(BM_StressFrameHighVersusLowest)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
