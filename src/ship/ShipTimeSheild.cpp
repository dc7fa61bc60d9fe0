/*
 * Switches a slow-down on and off, with its sound and camera zoom. Activate goes on to these only
 * if TimeManager grants the override; Deactivate ends it and lets the sound run on briefly through
 * a delayed StopSlowdownAudio. The active flag makes a repeated call of either do nothing.
 */
#include "ship/ShipTimeSheild.h"

#include "presentation/AudioManager.h"
#include "presentation/CamController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"

namespace soul {

namespace {

constexpr float kAudioTail = 0.25f;

CamController* Cam() {
    GameChanger* arena = GameChanger::instance.get();
    return arena ? arena->camCont.get() : nullptr;
}

}  // namespace

void ShipTimeSheild::Activate() {
    if (active) return;
    TimeManager* tm = TimeManager::instance.get();
    if (!tm || !tm->StartTimeOverride(kSlowScale, kPriority)) return;
    // A stop still pending from the last Deactivate would otherwise cut off the sound started
    // below.
    CancelInvoke("StopSlowdownAudio");
    active = true;
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("TimeSlow");
    if (CamController* cam = Cam())
        GameChanger::instance->SetCamSize(cam->defaultCamSize * 0.9f, 1.0f);
}

void ShipTimeSheild::Deactivate() {
    if (!active) return;
    active = false;
    Invoke("StopSlowdownAudio", kAudioTail);
    const ShipMain* ship = ShipMain::instance.get();
    // While inDanger is set, Stunned holds its own zoom and restores the default size when it is
    // disabled.
    if (CamController* cam = Cam(); cam && !(ship && ship->inDanger)) {
        GameChanger::instance->SetCamSize(cam->defaultCamSize, 10.0f);
    }
    if (TimeManager* tm = TimeManager::instance.get()) tm->EndTimeOverride(kPriority);
}

void ShipTimeSheild::StopSlowdownAudio() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopPlaying("TimeSlow");
}

void ShipTimeSheild::Messages(platform::MessageTable& t) {
    t.on("StopSlowdownAudio", &ShipTimeSheild::StopSlowdownAudio);
}

}  // namespace soul
