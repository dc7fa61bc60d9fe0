// One frame of a busy drop: 300 live pickups inside their magnet zones, each pulled toward
// the ship at every physics step (trigger stays, turning and moving every pickup). The
// argument is the magnet radius in tenths of a unit: the first and the last upgrade level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/pickups/PickupTemplates.h"
#include "economy/BaseCollectable.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"

using namespace platform;

namespace {

constexpr int kPickups = 300;
constexpr float kFrame = 1.0f / 60.0f;

void BM_FramePulling300Pickups(benchmark::State& state) {
    const float radius = static_cast<float>(state.range(0)) / 10.0f;
    Engine engine;
    HeadlessBackend::Install(engine);
    soul::GenericPool* pool = nullptr;
    engine.RegisterScene("bench", [&](Scene& s) {
        auto& arena = s.CreateObject("Arena").AddComponent<soul::GameChanger>();
        GameObject& ship = s.CreateObject("Ship");
        ship.tag = "PLAYER";
        ship.SetLayer(LayerMask::NameToLayer("player"));
        ship.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
        ship.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        arena.player = &ship;
        pool = &s.CreateObject("coins").AddComponent<soul::GenericPool>();
        pool->pooledObject = soul::CoinPickup();
        pool->poolSize = kPickups;
        pool->canResize = false;
    });
    engine.LoadSceneNow("bench");
    engine.RunFrame(kFrame);
    // No persistent state here: the zone keeps its template radius, set to the level's.
    // The pickups lie for the whole run.
    for (const auto& ref : pool->poolList) {
        auto* pickup = ref->GetComponent<soul::BaseCollectable>();
        pickup->magnet->SetRadius(radius);
        pickup->lifeTime = 1e6f;
    }

    // A ring inside the zones' reach and clear of the hull, so nothing is taken.
    std::vector<vec3> slots;
    std::vector<Transform*> pickups;
    for (int i = 0; i < kPickups; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kPickups;
        const float r = 1.0f + (radius - 0.7f) * static_cast<float>(i % 5) / 4.0f;
        slots.emplace_back(r * std::cos(a), r * std::sin(a), 0.0f);
        GameObject* o = pool->GetObject(slots.back(), QuatZ(0));
        o->GetComponent<soul::BaseCollectable>()->myRB->SetVelocity(vec2(0.0f));
        pickups.push_back(&o->transform());
    }
    auto allPulled = [&] {
        for (int i = 0; i < kPickups; ++i) pickups[i]->SetPosition(slots[i]);
        engine.RunFrame(kFrame);
        engine.RunFrame(kFrame);
        for (int i = 0; i < kPickups; ++i) {
            if (glm::length(vec2(pickups[i]->position())) > glm::length(vec2(slots[i])) - 0.1f)
                return false;
        }
        return true;
    };
    if (!allPulled()) state.SkipWithError("not every pickup is pulled toward the ship");

    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kPickups; ++i) pickups[i]->SetPosition(slots[i]);
        state.ResumeTiming();
        engine.RunFrame(kFrame);
    }
    if (!allPulled()) state.SkipWithError("the pickups stopped being pulled");
    int live = 0;
    for (const auto& ref : pool->poolList) live += ref->activeSelf() ? 1 : 0;
    state.counters["live"] = live;
}

}  // namespace

BENCHMARK(BM_FramePulling300Pickups)->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
