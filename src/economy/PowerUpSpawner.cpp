/*
 * Repeats a cycle of waiting and dropping a power-up, with a static flag that keeps a second cycle
 * from starting meanwhile.
 */
#include "economy/PowerUpSpawner.h"

namespace soul {

using namespace platform;

void PowerUpSpawner::Start() {
    // The flag outlives a scene, so one left set by an unfinished cycle would block every spawner.
    counting = false;
}

void PowerUpSpawner::Update() {
    if (counting) return;
    // Both ends can be drawn, so the defaults give 8 to 12 seconds.
    timeRange = Random::RangeInt(minTime, maxTime - 1);
    StartRoutine(Cycle(timeRange));
    counting = true;
}

Routine PowerUpSpawner::Cycle(int wait) {
    co_await WaitForSecondsRealtime(static_cast<float>(wait));
    const int x = Random::RangeInt(-6, 5);
    const int y = Random::RangeInt(-3, 2);
    if (!powerUps.empty()) {
        const int pick = Random::RangeInt(0, static_cast<int>(powerUps.size()) - 1);
        Instantiate(powerUps[static_cast<size_t>(pick)],
                    vec3(static_cast<float>(x), static_cast<float>(y), 0.0f),
                    transform().rotation());
    }
    counting = false;
}

}  // namespace soul
