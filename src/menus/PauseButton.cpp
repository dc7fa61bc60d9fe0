#include "menus/PauseButton.h"

#include "presentation/HUD_Manager.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"

namespace soul {

void PauseButton::OnEnable() {
    instance = this;
}

void PauseButton::OnDisable() {
    // Clears the registration only if it is still its own, so disabling an old button cannot
    // unregister a newer one.
    if (instance.get() == this) instance.reset();
}

void PauseButton::clicked() {
    if (paused) return;
    paused = true;
    if (GameChanger* arena = GameChanger::instance.get()) {
        arenaHeld_ = arena->paused;
        arena->paused = true;
    }
    if (TimeManager* tm = TimeManager::instance.get()) tm->StartTimeOverride(0.0f, kPriority);
    if (pauseMenu) pauseMenu->SetActive(true);
}

void PauseButton::Unpause() {
    // Not paused, there is no state of the arena's to give back.
    if (!paused) return;
    paused = false;
    if (GameChanger* arena = GameChanger::instance.get()) arena->paused = arenaHeld_;
    if (TimeManager* tm = TimeManager::instance.get()) {
        tm->EndTimeOverride(kPriority);
        // The time manager keeps one holder: a weapon selection left open goes on slowed.
        const HUD_Manager* hud = HUD_Manager::instance.get();
        if (hud && hud->selectPause)
            tm->StartTimeOverride(HUD_Manager::kSelectTimeScale, HUD_Manager::kSelectPriority);
    }
    if (pauseMenu) pauseMenu->SetActive(false);
}

void PauseButton::HoldArena(bool hold) {
    if (PauseButton* menu = instance.get(); menu && menu->paused) {
        menu->arenaHeld_ = hold;
        return;
    }
    if (GameChanger* arena = GameChanger::instance.get()) arena->paused = hold;
}

void PauseButton::Messages(platform::MessageTable& t) {
    t.on("clicked", &PauseButton::clicked);
    t.on("Unpause", &PauseButton::Unpause);
}

}  // namespace soul
