#include "ship/ShipTimeSheild.h"

#include "economy/PerkManager.h"
#include "economy/ScoreBar.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "presentation/AudioManager.h"
#include "presentation/CamController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"
#include "ship/WeaponSupport.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {

constexpr float kAudioTail = 0.25f;

CamController* Cam() {
    GameChanger* arena = GameChanger::instance.get();
    return arena ? arena->camCont.get() : nullptr;
}

}  // namespace

void ShipTimeSheild::Start() {
    collisionMask = LayerMask::GetMask({"enemies", "snakeboss", "enemybullet"});
    SetStats();
    StartRoutine(Proximity());
}

void ShipTimeSheild::SetStats() {
    if (const StatsHolder* sh = StatsHolder::instance.get())
        efficiency = sh->GetUpgradeStat("timesheild", 2);
}

Routine ShipTimeSheild::Proximity() {
    while (true) {
        CountClose();
        co_await WaitForSeconds(kCheckEvery);
    }
}

void ShipTimeSheild::CountClose() {
    if (PerkManager::Check("time slave")) {
        closeCounter = 0;
        return;
    }
    closeCounter = Physics2D::OverlapCircleNonAlloc(vec2(transform().position()), kRadius,
                                                    enemies.data(), kMaxClose, collisionMask);
}

void ShipTimeSheild::Update() {
    const ShipMain* ship = ShipMain::instance.get();
    bool off = closeCounter <= 0 || (ship && ship->overrideTimeSheild);
    if (!off) {
        const bool thrifty = PerkManager::Check("time warrior", "goodIdle");
        off = !WeaponSupport::UseFuel(thrifty ? 0.1f * efficiency : efficiency);
    }
    if (off) {
        Deactivate();
    } else {
        Activate();
    }
    ScoreBar* bar = ScoreBar::instance.get();
    if (bar && closeCounter != 0 && !(ship && ship->inDanger)) {
        // Near misses fill the juice.
        bar->AddJuice(Time::deltaTime * static_cast<float>(closeCounter) * 10.0f, 0.1f);
    }
}

void ShipTimeSheild::Activate() {
    TimeManager* tm = TimeManager::instance.get();
    if (active) {
        // A freeze frame or another holder that ended hands the scale back to the normal
        // rule, not to us: ask again while the slow-down should still hold.
        if (tm && !tm->overrideTimeScale) tm->StartTimeOverride(kSlowScale, kPriority);
        return;
    }
    if (!tm || !tm->StartTimeOverride(kSlowScale, kPriority)) return;
    WeaponSupport::SetRecharge(false);
    CancelInvoke("StopSlowdownAudio");
    active = true;
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("TimeSlow");
    if (CamController* cam = Cam())
        GameChanger::instance->SetCamSize(cam->defaultCamSize * 0.9f, 1.0f);
}

void ShipTimeSheild::Deactivate() {
    if (!active) return;
    WeaponSupport::SetRecharge(true);
    active = false;
    Invoke("StopSlowdownAudio", kAudioTail);
    const ShipMain* ship = ShipMain::instance.get();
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
