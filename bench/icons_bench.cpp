// Start-up cost of the item and perk icons: drawing them all, and what the main thread
// pays when a worker draws them instead.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/art/IconBakery.h"
#include "content/art/ItemIcons.h"
#include "content/art/PerkIcons.h"
#include "platform/core/Application.h"

namespace {

using namespace soul;

std::vector<glyph::Job> ShippedIcons() {
    platform::Application::assetsPath = SOUL_SOURCE_ASSETS;
    std::vector<glyph::Job> jobs = ItemIconJobs();
    for (glyph::Job& job : PerkIconJobs(PerkManager::ShippedPerks())) jobs.push_back(job);
    return jobs;
}

/// Every shipped icon drawn on this thread, as start-up did before the worker.
void BM_DrawEveryIcon(benchmark::State& state) {
    const std::vector<glyph::Job> jobs = ShippedIcons();
    for (auto _ : state) {
        for (const glyph::Job& job : jobs) {
            platform::Sprite s;
            glyph::Layout(s);
            glyph::Render(job, s);
            benchmark::DoNotOptimize(s.pixels.rgba.data());
        }
    }
    state.counters["icons"] = static_cast<double>(jobs.size());
}
BENCHMARK(BM_DrawEveryIcon)->Unit(benchmark::kMillisecond);

/// The main thread's share with the worker: clear sprites made and the worker started.
/// Fresh keys each time, so every round makes every sprite.
void BM_StartIconBakery(benchmark::State& state) {
    const std::vector<glyph::Job> shipped = ShippedIcons();
    int round = 0;
    for (auto _ : state) {
        std::vector<glyph::Job> jobs = shipped;
        const std::string suffix = " #" + std::to_string(round++);
        for (glyph::Job& job : jobs) job.key += suffix;
        auto* bakery = new IconBakery(std::move(jobs));
        state.PauseTiming();
        delete bakery;  // waits for the worker
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartIconBakery)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
