/*
 * Drives the chapter start-up through whole openings and checks what is on show, whether the arena
 * is paused and which wave has begun. Each test calls StartScene one or more times; the scene is
 * built anew each time, while the save folder and a still living StatsHolder carry over what the
 * player has already seen. Simulated time is then stepped to just before and just after each
 * expected change, which pins the delays to about a tenth of a second. The save store has to be
 * open before the first scene is built, because some tests write flags into it beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animator.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "run/ChapterStartup.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/TestSequencer.h"
#include "run/TimeManager.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestFader.h"

namespace {

using namespace platform;
using soul::ChapterStartup;
using soul::EventController;
using soul::GameChanger;
using soul::StatsHolder;
using soul::test::SceneFixture;

/// A game scene as far as the start-up needs one, built again for every start on one save
/// folder (so the folder is a save file that survives retries and restarts).
class ChapterStartupTest : public ::testing::Test {
  protected:
    ChapterStartupTest() { StartSaveStore(fx.engine(), dir.path()); }
    // The holder's instance and the time scale are static, so without this they would carry over
    // into the next test. The body runs before the members are destroyed, so the instance is
    // cleared while the scene still exists.
    ~ChapterStartupTest() override {
        StatsHolder::instance.reset();
        Time::timeScale = 1.0f;
    }

    // A second call acts as a retry: arena, ec, startup and the cards are pointed at the new
    // scene's objects, so a pointer kept from the previous start must not be used.
    void StartScene() {
        fx.Build([&](Scene& s) {
            // A holder that is still alive keeps its fields, and stats goes on pointing at it. A
            // test gets a fresh one by resetting the instance first.
            if (!StatsHolder::instance) {
                stats = &s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
                stats->upgrades = {{"health", 0, 0, {{0, 10, 0, 0, ""}}, ""}};
                stats->weaponRefs = {{"standard", true, true, 0, 1, 0, {{}, {}}, "", "", {}, {}}};
            }
            s.CreateObject("TimeManager").AddComponent<soul::TimeManager>();
            arena = &s.CreateObject("GameChanger").AddComponent<GameChanger>();
            ec = &soul::test::AddTestSequencer(s);
            startup = &s.CreateObject("ChapterStartup").AddComponent<ChapterStartup>();
            fade = &soul::test::AddTestFader(s);
            startup->blackScreen = fade;
            // The cards begin switched off, so finding one active means the start-up showed it.
            auto hidden = [&](const char* name) {
                GameObject& o = s.CreateObject(name);
                o.SetActive(false);
                return &o;
            };
            startup->chapterTitle = title = hidden("Title");
            startup->subtitle = subtitle = hidden("Subtitle");
            startup->tutorial = tutorial = hidden("Tutorial");
        });
        // One frame lets the start-up take its first step, so the tests can check the tutorial
        // straight after this call.
        fx.Frames(1);
    }
    bool Revealed() const { return fade->GetCurrentAnimatorStateInfo().IsName("Clear"); }

    // Declared before fx and so destroyed after it: the folder outlasts the engine that saves into
    // it.
    soul::test::TempFolder dir;
    SceneFixture fx;
    StatsHolder* stats = nullptr;
    GameChanger* arena = nullptr;
    EventController* ec = nullptr;
    ChapterStartup* startup = nullptr;
    Animator* fade = nullptr;
    GameObject *title = nullptr, *subtitle = nullptr, *tutorial = nullptr;
};

TEST_F(ChapterStartupTest, ANewFileShowsTheTutorialThenTheTitleCardThenStartsWaveZero) {
    StartScene();
    EXPECT_TRUE(arena->paused);
    EXPECT_TRUE(arena->overrideMusicSwitcher);
    EXPECT_TRUE(tutorial->activeSelf());
    // Written the moment it shows: quitting now never shows it again.
    EXPECT_FALSE(SaveStore::Load("showTutorial", true, StatsHolder::kStoryFile));
    EXPECT_FALSE(stats->showTutorial);

    fx.Step(30.0f);  // the tutorial waits for the player however long it takes
    EXPECT_TRUE(arena->paused);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(ec->waveNumber, 0);

    startup->CloseTutorial();
    fx.Step(0.45f);
    EXPECT_FALSE(title->activeSelf());
    fx.Step(0.1f);
    EXPECT_TRUE(title->activeSelf());
    EXPECT_TRUE(subtitle->activeSelf());
    EXPECT_FALSE(stats->chapterDisplay);
    // 0.45 + 0.1 + 6.4 puts the clock at 6.95 seconds, just short of the reveal; the next 0.1
    // crosses it.
    fx.Step(6.4f);
    EXPECT_FALSE(Revealed());
    fx.Step(0.1f);
    EXPECT_TRUE(Revealed());
    EXPECT_FALSE(arena->overrideMusicSwitcher);
    EXPECT_TRUE(arena->paused);
    fx.Step(1.5f);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_FALSE(subtitle->activeSelf());
    EXPECT_FALSE(arena->paused);
    EXPECT_EQ(ec->waveNumber, 1);
}

TEST_F(ChapterStartupTest, ARetryAndASecondStartShowNeitherTutorialNorTitle) {
    StartScene();
    startup->CloseTutorial();
    fx.Step(10.0f);
    ASSERT_EQ(ec->waveNumber, 1);

    for (const char* start : {"retry", "second start of the file"}) {
        SCOPED_TRACE(start);
        // The retry keeps the living holder, so it tests the flags in memory. The second start
        // drops the holder, so the new one can know of the tutorial and the title through the file
        // alone.
        if (std::string(start) != "retry") {
            // The game quit and started again: a fresh state from the same file.
            stats->Save();
            StatsHolder::instance.reset();
        }
        StartScene();
        EXPECT_FALSE(tutorial->activeSelf());
        EXPECT_TRUE(arena->paused);
        EXPECT_TRUE(Revealed());
        // Without a title card the wait is about 1.5 seconds: still paused at 1.45, running at
        // 1.55.
        fx.Step(1.45f);
        EXPECT_TRUE(arena->paused);
        fx.Step(0.1f);
        EXPECT_FALSE(title->activeSelf());
        EXPECT_FALSE(arena->paused);
        EXPECT_EQ(ec->waveNumber, 1);
    }
}

TEST_F(ChapterStartupTest, TheTitleCardComesOnRequestAndNeverInPurgatory) {
    // Written before the scene exists, so the start-up finds the tutorial already seen and goes
    // straight to the title card.
    SaveStore::Save("showTutorial", false, StatsHolder::kStoryFile);
    StartScene();
    EXPECT_FALSE(tutorial->activeSelf());
    fx.Step(9.0f);
    EXPECT_EQ(ec->waveNumber, 1) << "the first start of a file shows the card";

    stats->chapterDisplay = true;  // a chapter's end or the menu asks for it again
    StartScene();
    fx.Step(0.6f);
    EXPECT_TRUE(title->activeSelf());

    // The same holder is switched to the arcade file, which has its own tutorial flag; that is why
    // the flag is saved a second time.
    stats->Arcade = true;
    stats->statsTag = StatsHolder::kArcadeFile;
    SaveStore::Save("showTutorial", false, StatsHolder::kArcadeFile);
    // Set again so that the card has been asked for: what keeps it away below is the mode, not a
    // cleared flag.
    stats->chapterDisplay = true;
    StartScene();
    fx.Step(0.6f);
    EXPECT_FALSE(title->activeSelf());
    EXPECT_TRUE(Revealed());
    fx.Step(1.0f);
    EXPECT_EQ(ec->waveNumber, 1);
    EXPECT_TRUE(stats->chapterDisplay) << "left for the next story chapter";
}

TEST_F(ChapterStartupTest, WaitsRunInRealTimeWhileTheGameIsStopped) {
    SaveStore::Save("showTutorial", false, StatsHolder::kStoryFile);
    StartScene();
    soul::TimeManager::instance->StartTimeOverride(0.0f, 100);
    fx.Frames(1);
    // Makes sure that game time really stands still before the waits are measured; otherwise the
    // test would prove nothing.
    ASSERT_EQ(Time::timeScale, 0.0f);
    fx.Step(0.6f);
    EXPECT_TRUE(title->activeSelf());
    // 0.6 + 8.0 makes 8.6 real seconds, just past the 8.5 or so that the title card, the reveal
    // and the last wait take together.
    fx.Step(8.0f);
    EXPECT_TRUE(Revealed());
    EXPECT_FALSE(arena->paused);
    EXPECT_EQ(ec->waveNumber, 1);
}

}  // namespace
