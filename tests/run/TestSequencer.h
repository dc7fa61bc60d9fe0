#pragma once

#include "platform/core/Core.h"
#include "run/BaseWave.h"
#include "run/EventController.h"
#include "run/WaveManager.h"

namespace soul::test {

/// The wave sequencer with its planner, whose plan is a single plain wave: the sequencer's
/// `waveNumber` tells how many waves were started. Plans on its first frame.
inline EventController& AddTestSequencer(platform::Scene& s) {
    auto& wm = s.CreateObject("Planner").AddComponent<WaveManager>();
    auto& ec = s.CreateObject("Sequencer").AddComponent<EventController>();
    ec.wm = &wm;
    wm.ec = &ec;
    wm.bossWave = &s.CreateObject("Wave").AddComponent<BaseWave>();  // no length: the plan is it
    return ec;
}

}  // namespace soul::test
