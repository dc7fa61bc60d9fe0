// Pool hand-out with nearly every copy in use (the walk from the start is the cost), and one
// update of the enemy register over 300 listed enemies (distances and danger on screen).
#include <benchmark/benchmark.h>

#include "enemies/BaseEnemy.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"

using namespace platform;

namespace {

// Times two costs of the run code in scenes built headless. Each benchmark makes its own engine,
// has the scene callback pass a component out through a captured pointer, and runs one frame
// before anything is measured. The pool benchmark then calls GetObject with a single copy free;
// the register benchmark calls Update directly, so the rest of the frame stays out of the figure.
const Prefab kCopy{"copy", [](GameObject&) {}};

class BenchEnemy : public soul::BaseEnemy {};

void BM_GetObjectAllButLastInUse(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    Engine engine;
    HeadlessBackend::Install(engine);
    soul::GenericPool* pool = nullptr;
    engine.RegisterScene("bench", [&](Scene& s) {
        pool = &s.CreateObject("pool").AddComponent<soul::GenericPool>();
        pool->pooledObject = kCopy;
        pool->poolSize = copies;
        pool->canResize = false;
    });
    engine.LoadSceneNow("bench");
    engine.RunFrame(1.0f / 60.0f);
    // With 100 copies, 99 calls leave one free. These stay active for the whole run, so each timed
    // call has to pass them.
    for (int i = 0; i < copies - 1; ++i) pool->GetObject(vec3(0), QuatZ(0));
    for (auto _ : state) {
        GameObject* last = pool->GetObject(vec3(1, 2, 0), QuatZ(30));
        benchmark::DoNotOptimize(last);
        // Frees the copy for the next iteration; with canResize off, the pool would otherwise have
        // none left to give.
        last->SetActive(false);
    }
    state.counters["copies"] = copies;
}

void BM_RegisterUpdate300(benchmark::State& state) {
    Engine engine;
    HeadlessBackend::Install(engine);
    soul::EnemyManager* reg = nullptr;
    engine.RegisterScene("bench", [&](Scene& s) {
        GameObject& cam = s.CreateObject("Camera");
        cam.transform().SetPosition(vec3(0, 0, -10));
        cam.AddComponent<Camera>().orthographicSize = 10.0f;
        auto& arena = s.CreateObject("Arena").AddComponent<soul::GameChanger>();
        arena.player = &s.CreateObject("Ship");
        reg = &s.CreateObject("Register").AddComponent<soul::EnemyManager>();
        // 30 columns by 10 rows, 2 units apart: i = 0 stands at (-30, -10), i = 299 at (28, 8).
        for (int i = 0; i < 300; ++i) {
            GameObject& o = s.CreateObject("enemy");
            // Half inside the view, half beyond it.
            o.transform().SetPosition(
                vec3(float(i % 30) * 2.0f - 30.0f, float(i / 30) * 2.0f - 10.0f, 0));
            auto& r = o.AddComponent<SpriteRenderer>();
            r.sprite = &SpriteFactory::Circle(0.5f);
            o.AddComponent<BenchEnemy>().myRend = &r;
        }
    });
    engine.LoadSceneNow("bench");
    engine.RunFrame(1.0f / 60.0f);
    // The list has to hold all 300, those beyond the view included; otherwise the timed loop is
    // skipped and the run reports an error.
    if (reg->enemiesOnScreen.size() != 300) state.SkipWithError("enemies were not registered");
    for (auto _ : state) {
        reg->Update();
        benchmark::DoNotOptimize(reg->dangerCounter);
    }
    state.counters["danger"] = reg->dangerCounter;
}

}  // namespace

BENCHMARK(BM_GetObjectAllButLastInUse)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegisterUpdate300)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
