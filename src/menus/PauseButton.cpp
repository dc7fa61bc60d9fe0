#include "menus/PauseButton.h"

#include "run/GameChanger.h"
#include "run/TimeManager.h"

namespace soul {

void PauseButton::OnEnable() {
    instance = this;
}

void PauseButton::OnDisable() {
    if (instance.get() == this) instance.reset();
}

void PauseButton::clicked() {
    if (paused) return;
    paused = true;
    if (GameChanger* arena = GameChanger::instance.get()) arena->paused = true;
    if (TimeManager* tm = TimeManager::instance.get()) tm->StartTimeOverride(0.0f, kPriority);
    if (pauseMenu) pauseMenu->SetActive(true);
}

void PauseButton::Unpause() {
    paused = false;
    if (GameChanger* arena = GameChanger::instance.get()) arena->paused = false;
    if (TimeManager* tm = TimeManager::instance.get()) tm->EndTimeOverride(kPriority);
    if (pauseMenu) pauseMenu->SetActive(false);
}

void PauseButton::Messages(platform::MessageTable& t) {
    t.on("clicked", &PauseButton::clicked);
    t.on("Unpause", &PauseButton::Unpause);
}

}  // namespace soul
