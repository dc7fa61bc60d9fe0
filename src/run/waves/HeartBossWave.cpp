#include "run/waves/HeartBossWave.h"

#include "run/WaveManager.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

Routine HeartBossWave::WaveRoutine() {
    // The heart boss and its minions spawn at this difficulty whatever the plan said.
    WaveManager::difficulty = 20;
    links().SetRestingCamSize(12);
    links().SetBattleBounds(42, 24);
    co_await WaitForSecondsRealtime(1.0f);
    co_await WaitForSecondsRealtime(2.0f);
    if (heartSpawner) heartSpawner->SetTrigger("spawn");
    co_await WaitForSecondsRealtime(1.0f);
}

}  // namespace soul
