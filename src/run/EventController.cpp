/*
 * Plans the run on the first frame, then passes the planner one wave index per call.
 */
#include "run/EventController.h"

#include <cassert>

#include "run/GameChanger.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void EventController::Awake() {
    instance = this;
}

void EventController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void EventController::Start() {
    assert(wm && "the wave sequencer needs its run planner");
    if (wm) wm->CalculateRun();
    if (ShipMain::instance) ship = &ShipMain::instance->gameObject();
}

void EventController::SkipToNextWave() {
    active = true;
    if (!wm) return;
    // Tested before the index moves, so waveNumber stops at the plan's size however often this is
    // called past the end.
    const bool inPlan = waveNumber < static_cast<int>(wm->thisRun.size());
    wm->startWave(waveNumber);
    if (inPlan) ++waveNumber;
}

}  // namespace soul
