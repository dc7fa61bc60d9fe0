#include "run/ChapterStartup.h"

#include "menus/PauseButton.h"
#include "platform/store/SaveStore.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void ChapterStartup::Messages(MessageTable& t) {
    t.on("CloseTutorial", &ChapterStartup::CloseTutorial);
}

void ChapterStartup::CloseTutorial() {
    showTutorial = false;
}

void ChapterStartup::Start() {
    StatsHolder* stats = StatsHolder::instance.get();
    const std::string file = stats ? stats->statsTag : StatsHolder::kStoryFile;
    showTutorial = SaveStore::Load("showTutorial", true, file);
    if (GameChanger* gc = GameChanger::instance.get()) gc->overrideMusicSwitcher = true;
    PauseButton::HoldArena(true);
    StartRoutine(Startup());
}

void ChapterStartup::FadeIn() {
    if (!finalBoss) {
        if (GameChanger* gc = GameChanger::instance.get()) gc->overrideMusicSwitcher = false;
    }
    if (blackScreen) blackScreen->SetTrigger("fadeIn");
}

Routine ChapterStartup::Startup() {
    StatsHolder* stats = StatsHolder::instance.get();
    if (showTutorial) {
        // Written at once: a start that is cut short still never shows it twice.
        const std::string file = stats ? stats->statsTag : StatsHolder::kStoryFile;
        if (stats) stats->showTutorial = false;
        SaveStore::Save("showTutorial", false, file);
        if (tutorial) tutorial->SetActive(true);
        auto closed = [this] { return !showTutorial; };
        co_await WaitUntil(closed);
    }
    stats = StatsHolder::instance.get();
    if (!stats || !stats->chapterDisplay || stats->Arcade) {
        FadeIn();
        co_await WaitForSecondsRealtime(kFadeSeconds);
    } else {
        stats->chapterDisplay = false;
        co_await WaitForSecondsRealtime(kTitleDelay);
        if (chapterTitle) chapterTitle->SetActive(true);
        if (subtitle) subtitle->SetActive(true);
        co_await WaitForSecondsRealtime(kTitleSeconds);
        FadeIn();
        co_await WaitForSecondsRealtime(kFadeSeconds);
        if (chapterTitle) chapterTitle->SetActive(false);
        if (subtitle) subtitle->SetActive(false);
    }
    PauseButton::HoldArena(false);
    if (EventController* ec = EventController::instance.get()) ec->SkipToNextWave();
}

}  // namespace soul
