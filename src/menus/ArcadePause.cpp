#include "menus/ArcadePause.h"

#include <algorithm>

#include "economy/UpgradePicker.h"
#include "menus/PauseButton.h"
#include "presentation/CamController.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "run/WaveText.h"

namespace soul {

using namespace platform;

namespace {

void ZoomTo(float share) {
    GameChanger* arena = GameChanger::instance.get();
    CamController* cam = arena && arena->camCont ? arena->camCont.get() : nullptr;
    if (cam) arena->SetCamSize(cam->defaultCamSize * share, ArcadePause::kZoomSpeed);
}

}  // namespace

void ArcadePause::Awake() {
    instance = this;
}

void ArcadePause::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void ArcadePause::Messages(MessageTable& t) {
    t.on("StartPause", &ArcadePause::StartPause);
    t.on("EndPause", &ArcadePause::EndPause);
    t.on("PlayAngels", &ArcadePause::PlayAngels);
}

void ArcadePause::StartPause() {
    StopRoutine(pausing_);
    pausing_ = StartRoutine(Pause());
}

Routine ArcadePause::Pause() {
    ZoomTo(0.5f);
    timeSpeed = 0.5f;
    slowdown = true;
    co_await WaitForSecondsRealtime(1.0f);
    if (GameObject* screen = pauseScreen.get()) screen->SetActive(true);
    co_await WaitForSecondsRealtime(1.0f);
    slowdown = false;
    PauseButton::HoldArena(true);
    if (TimeManager* tm = TimeManager::instance.get()) tm->StartTimeOverride(0.0f, kPriority);
    halted_ = true;
    if (WaveText* banner = WaveText::instance.get()) {
        const EventController* seq = EventController::instance.get();
        banner->SetText(seq ? seq->waveNumber : 0);
    }
}

void ArcadePause::Update() {
    TimeManager* tm = TimeManager::instance.get();
    // A higher holder (the pause menu) gives time back at 1 when it lets go: take it again.
    if (halted_ && tm && tm->currentPriority() < kPriority) tm->StartTimeOverride(0.0f, kPriority);
    if (!slowdown) return;
    // Never below a standstill: a long frame would otherwise ask for negative time.
    timeSpeed = std::max(0.0f, timeSpeed - 0.5f * Time::deltaTime);
    if (tm) tm->StartTimeOverride(timeSpeed, kPriority);
}

void ArcadePause::EndPause() {
    if (GameObject* screen = pauseScreen.get()) screen->SetActive(false);
    const EventController* seq = EventController::instance.get();
    const UpgradePicker* picker = UpgradePicker::instance.get();
    const bool twoPicks =
        picker && UpgradePicker::KindOf(picker->waveTypes, seq ? seq->waveNumber : 0) ==
                      UpgradePicker::waveType::two;
    if (twoPicks && doubleCounter == 1) {
        doubleCounter = 2;
        if (GameObject* screen = pauseScreen.get()) screen->SetActive(true);
        return;
    }
    doubleCounter = 1;
    // A card taken before the halt was complete: the rest of the routine must not stop the
    // game again after play resumed.
    StopRoutine(pausing_);
    slowdown = false;
    halted_ = false;
    if (TimeManager* tm = TimeManager::instance.get()) tm->EndTimeOverride(kPriority);
    PauseButton::HoldArena(false);
    ZoomTo(1.0f);
}

void ArcadePause::PlayAngels() {
    if (AudioSource* a = angels.get()) a->Play();
}

}  // namespace soul
