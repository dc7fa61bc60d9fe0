/*
 * Decides who controls the global time scale. An override records its priority and sets
 * overrideTimeScale, which stops Update from writing the perk scale. Ending it clears both, and
 * the next Update restores scale and step. A freeze frame is an override that ends itself.
 */
#include "run/TimeManager.h"

#include "economy/PerkManager.h"

namespace soul {

using namespace platform;

void TimeManager::Awake() {
    instance = this;
}

void TimeManager::SetScale(float scale, bool moveStep) {
    Time::timeScale = scale;
    // The step grows with the scale, 0.032 at 1.6, so the number of fixed steps per real second
    // stays the same.
    if (moveStep) Time::fixedDeltaTime = scale * kStepPerScale;
}

void TimeManager::Update() {
    if (overrideTimeScale) return;
    const float base = PerkManager::Check("time warrior", "badIdle") ? 1.6f : 1.0f;
    const float scale = PerkManager::Check("time slave", "goodIdle") ? base - 0.25f : base;
    SetScale(scale, true);
}

bool TimeManager::StartTimeOverride(float time, int priority) {
    // Equal priority passes, so the latest caller at a level replaces the holder.
    if (priority < currentPriortry) return false;
    currentPriortry = priority;
    // Stopping time keeps the old step, so nothing divides by a zero step later.
    SetScale(time, time != 0.0f);
    overrideTimeScale = true;
    return true;
}

void TimeManager::EndTimeOverride(int priority) {
    if (priority < currentPriortry) return;
    currentPriortry = 0;
    overrideTimeScale = false;
}

void TimeManager::StartFreezeFrame(float length) {
    if (freeze_) StopRoutine(freeze_);
    freeze_ = StartRoutine(FreezeFrame(length));
}

Routine TimeManager::FreezeFrame(float length) {
    if (currentPriortry <= kFreezePriority) {
        currentPriortry = kFreezePriority;
        SetScale(0.0f, false);
        overrideTimeScale = true;
    }
    co_await WaitForSecondsRealtime(length);
    // A higher priority may have taken over during the wait; its override must then stay.
    if (currentPriortry <= kFreezePriority) {
        currentPriortry = 0;
        overrideTimeScale = false;
    }
    freeze_ = {};
}

}  // namespace soul
