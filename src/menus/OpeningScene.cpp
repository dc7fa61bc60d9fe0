#include "menus/OpeningScene.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "state/GameStart.h"
#include "state/StatsHolder.h"

namespace soul {

using platform::Input;

namespace {

void Show(const platform::Ref<platform::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Frame sums of the hold fall a hair short of the exact figure.
constexpr float kHoldSlack = 1e-4f;

}  // namespace

void OpeningScene::Start() {
    platform::Time::timeScale = 1.0f;
    Show(UI, false);
    // The static state outlives this component, so an earlier visit's choice is reset here.
    state = "left";
}

void OpeningScene::Update() {
    if (Input::GetKeyDown(platform::Key::Escape)) SkipByKey();
    bool held = Input::GetMouseButton(0);
    for (int i = 0; i < Input::touchCount() && !held; ++i) {
        const platform::TouchPhase phase = Input::GetTouch(i).phase;
        held = phase != platform::TouchPhase::Ended && phase != platform::TouchPhase::Canceled;
    }
    if (!held) {
        skipCounter = 0.0f;
        return;
    }
    if (!cinematic || !zoomAnim || zoomAnim->GetBool("skip")) return;
    skipCounter += platform::Time::deltaTime;
    if (skipCounter + kHoldSlack >= kSkipHold) {
        zoomAnim->SetBool("skip", true);
        Show(skiptext, false);
    } else {
        Show(skiptext, true);
    }
}

void OpeningScene::SkipByKey() {
    if (!cinematic || !zoomAnim || zoomAnim->GetBool("skip")) return;
    zoomAnim->SetBool("skip", true);
    Show(skiptext, false);
}

void OpeningScene::EndCinematic() {
    cinematic = false;
    // A short hold showed the hint; with the intro over there is nothing left to skip.
    Show(skiptext, false);
}

void OpeningScene::ActivateUI() {
    Show(UI, true);
}

void OpeningScene::DeActivateUI() {
    Show(UI, false);
}

void OpeningScene::ZoomToScreen() {
    if (cinematic) return;
    // The left machine is always open; the right one needs allowPurgatory, or the message shows
    // instead.
    if (state == "left" || allowPurgatory) {
        if (zoomAnim) zoomAnim->SetTrigger("zoom");
    } else {
        Show(purgatoryMessage, true);
    }
}

void OpeningScene::EnterMachine() {
    StatsHolder& stats = *StatsHolder::instance;
    const bool story = state == "left";
    // Set before Reload, so the reload runs under the chosen machine's mode. StatsHolder must
    // exist here, as it is used without a check.
    stats.Arcade = !story;
    Show(story ? arcadeScreen : purgatoryScreen, true);
    stats.Reload();
    gameObject().SetActive(false);
}

void OpeningScene::OpenWarning() {
    if (StatsHolder::instance->started) {
        Show(newGameWarning, true);
    } else {
        NewGame();
    }
}

void OpeningScene::NewGame() {
    startingGame_ = true;
    Show(newGameWarning, false);
    if (zoomAnim) zoomAnim->SetTrigger("zoom");
    if (stinger) stinger->Play();
    if (music) music->Stop();
    StatsHolder& stats = *StatsHolder::instance;
    stats.DeleteSave();
    stats.started = true;
}

void OpeningScene::CloseWarning() {
    Show(newGameWarning, false);
}

void OpeningScene::Continue() {
    startingGame_ = true;
    if (zoomAnim) zoomAnim->SetTrigger("zoom");
    if (stinger) stinger->Play();
    if (music) music->Stop();
}

void OpeningScene::StartLoad() {
    StartGame();
}

void OpeningScene::LoadNewScene(const std::string& newScene) {
    platform::SceneManager::LoadSceneAsync(newScene);
}

void OpeningScene::Exit() {
    platform::Application::Quit();
}

void OpeningScene::Messages(platform::MessageTable& t) {
    t.on("EndCinematic", &OpeningScene::EndCinematic);
    t.on("ActivateUI", &OpeningScene::ActivateUI);
    t.on("DeActivateUI", &OpeningScene::DeActivateUI);
    t.on("ZoomToScreen", &OpeningScene::ZoomToScreen);
    t.on("EnterMachine", &OpeningScene::EnterMachine);
    t.on("StartLoad", &OpeningScene::StartLoad);
    t.on("Exit", &OpeningScene::Exit);
}

}  // namespace soul
