/*
 * Runs the fade and the reload as one routine.
 */
#include "menus/SceneChanger.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace soul {

void SceneChanger::Awake() {
    instance = this;
}

void SceneChanger::OnDestroy() {
    // A newer instance keeps its registration.
    if (instance.get() == this) instance.reset();
}

void SceneChanger::StartLoadNewScene() {
    StartRoutine(FadeAndReload());
}

platform::Routine SceneChanger::FadeAndReload() {
    if (blackScreen) blackScreen->SetTrigger("fadeOut");
    // Waits in real time, so a stopped or slowed game clock cannot hold up the reload.
    co_await platform::WaitForSecondsRealtime(kFadeSeconds);
    platform::SceneManager::LoadSceneAsync(platform::SceneManager::GetActiveScene().name());
}

}  // namespace soul
