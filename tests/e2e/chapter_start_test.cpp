#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes/SectionScenes.h"
#include "economy/PurgatoryEndMessage.h"
#include "economy/PurificationManager.h"
#include "platform/core/Core.h"
#include "platform/render/Screen.h"
#include "platform/store/SaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ChapterStartup.h"
#include "run/DeathManager.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// A first start of the game on an empty save folder, as the program makes it.
class FirstStart : public ::testing::Test {
  protected:
    FirstStart() { StartGameContent(fx, dir.path()); }
    // The body runs before the members are destroyed, so the stats go while the engine and the
    // save folder still exist.
    ~FirstStart() override { StatsHolder::instance.reset(); }

    // Declared before fx, so the folder is made first and removed last, after the engine that
    // saves into it.
    TempFolder dir;
    SceneFixture fx;
};

TEST_F(FirstStart, TheLoadingCardOpensChapterOneThroughTheTutorialAndTitleIntoWaveZero) {
    fx.engine().LoadSceneNow("LoadingScreen");
    // The change of scene takes more than one frame: the loading card is still the scene after the
    // first and has given way by the third.
    fx.Frames(1);
    EXPECT_EQ(fx.scene().name(), "LoadingScreen");
    fx.Frames(2);
    ASSERT_EQ(fx.scene().name(), "Section1");

    fx.Step(0.5f);
    GameObject* tutorial = FindGameObject("Tutorial");
    ASSERT_NE(tutorial, nullptr) << "the tutorial is up";
    GameChanger& arena = *GameChanger::instance;
    EventController& waves = *EventController::instance;
    EXPECT_TRUE(arena.paused);
    // With no tap, time alone must change nothing: 5.5 s in, the arena is still paused and the
    // wave count still 0.
    fx.Step(5.0f);
    EXPECT_TRUE(arena.paused) << "the tutorial holds the game";
    EXPECT_EQ(waves.waveNumber, 0);

    // The player taps its button, as a finger would.
    GameObject* close = FindGameObject("GOT IT");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->GetComponent<Button>(), nullptr);
    // The pointer taken earlier is read again after the tap, so closing has to deactivate the
    // tutorial rather than destroy it.
    fx.Tap(close->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_FALSE(tutorial->activeSelf());
    // The default passed is true, so a false result proves the key was written; a missing key
    // would fail here.
    EXPECT_FALSE(SaveStore::Load("showTutorial", true, StatsHolder::kStoryFile));

    fx.Step(1.0f);
    GameObject* title = FindGameObject("ChapterTitle");
    ASSERT_NE(title, nullptr) << "the title card is up";
    EXPECT_TRUE(arena.paused);
    fx.Step(8.0f);
    EXPECT_EQ(FindGameObject("ChapterTitle"), nullptr) << "and gone again";
    EXPECT_FALSE(arena.paused);
    EXPECT_EQ(waves.waveNumber, 1);
    EXPECT_EQ(fx.scene().name(), "Section1");
}

// The pause menu, opened by Escape or by the window losing its focus, leaves the start-up's
// hold on the arena as it found it: the ship stays still through the title card. A start-up
// that ends under the menu lets the arena go at the resume.
TEST_F(FirstStart, ResumingDuringTheStartUpLeavesTheArenaHeldUntilItEnds) {
    fx.engine().LoadSceneNow("LoadingScreen");
    fx.Step(1.0f);
    ASSERT_EQ(fx.scene().name(), "Section1");
    fx.Tap(FindGameObject("GOT IT")->GetComponent<RectTransform>()->GetScreenRect().center());
    fx.Step(1.0f);
    ASSERT_NE(FindGameObject("ChapterTitle"), nullptr) << "the title card is up";
    GameChanger& arena = *GameChanger::instance;
    ShipMain& ship = *ShipMain::instance;
    const vec2 facing(ship.transform().up());
    auto resume = [this] {
        GameObject* button = FindGameObject("Resume");
        ASSERT_NE(button, nullptr) << "the pause menu is up";
        fx.Tap(button->GetComponent<RectTransform>()->GetScreenRect().center());
    };
    const std::function<void()> pauses[] = {
        [this] { fx.PressKey(Key::Escape); },
        [this] {
            fx.engine().ApplicationPause(true);
            fx.engine().ApplicationPause(false);
        },
    };
    for (const auto& pause : pauses) {
        pause();
        fx.Frames(2);
        resume();
        fx.Frames(2);
        EXPECT_TRUE(arena.paused);
        ASSERT_NE(FindGameObject("ChapterTitle"), nullptr) << "still on the title card";
        // A tap beside the ship: an arena that is held never turns or moves the ship.
        fx.Tap(vec2(Screen::width() * 0.2f, Screen::height() * 0.5f));
        fx.Frames(5);
        EXPECT_EQ(vec2(ship.transform().up()), facing);
        EXPECT_EQ(ship.myRB->velocity(), vec2(0.0f));
    }

    fx.PressKey(Key::Escape);
    fx.Step(9.0f);  // the start-up ends under the menu
    EXPECT_EQ(FindGameObject("ChapterTitle"), nullptr);
    resume();
    fx.Frames(2);
    EXPECT_FALSE(arena.paused) << "the start-up let go while the menu held the arena";
    EXPECT_EQ(EventController::instance->waveNumber, 1);
}

// The card sits where the ship is: it must be gone as the curtain lifts, never over the
// arena the first wave is about to fill.
TEST_F(FirstStart, TheTitleCardFadesWithTheCurtainAndIsGoneBeforeTheFirstWave) {
    SaveStore::Save("showTutorial", false, StatsHolder::kStoryFile);
    fx.engine().LoadSceneNow("LoadingScreen");
    fx.Frames(3);
    ASSERT_EQ(fx.scene().name(), "Section1");
    const Graphic* curtain = FindGameObject("BlackScreen")->GetComponent<Image>();
    bool shown = false;
    for (int f = 0; f < 60 * 12 && EventController::instance->waveNumber == 0; ++f) {
        fx.Frames(1);
        for (const char* card : {"ChapterTitle", "Subtitle"}) {
            GameObject* obj = FindGameObject(card);
            if (!obj) continue;
            shown = true;
            EXPECT_LE(obj->GetComponent<Text>()->color.a, curtain->color.a + 1e-4f)
                << card << " over a clear arena at frame " << f;
        }
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(EventController::instance->waveNumber, 1);
}

TEST_F(FirstStart, EveryLineOfTheTutorialFitsOnOneLine) {
    // A line that wraps crowds into the lines above and below it.
    fx.engine().LoadSceneNow("LoadingScreen");
    fx.Step(1.0f);
    GameObject* tutorial = FindGameObject("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    int lines = 0;
    for (Text* t : tutorial->GetComponentsInChildren<Text>()) {
        if (t->gameObject().name != "Line") continue;
        ++lines;
        EXPECT_LE(t->preferredSize().x, t->GetComponent<RectTransform>()->sizeDelta.x) << t->text;
    }
    EXPECT_GT(lines, 1);
}

TEST_F(FirstStart, AMouseClickClosesTheTutorialToo) {
    fx.engine().LoadSceneNow("LoadingScreen");
    fx.Step(1.0f);
    ASSERT_EQ(fx.scene().name(), "Section1");
    GameObject* close = FindGameObject("GOT IT");
    ASSERT_NE(close, nullptr);
    fx.Click(close->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_EQ(FindGameObject("Tutorial"), nullptr);
    // The same 9 s that the tapped run above needs, 1 s plus 8 s, to get past the title card.
    fx.Step(9.0f);
    EXPECT_FALSE(GameChanger::instance->paused);
}

TEST_F(FirstStart, EveryGameSceneCarriesItsStartDeathAndEndScreens) {
    for (const GameSceneEntry& entry : GameScenes()) {
        SCOPED_TRACE(entry.name);
        // Made anew for each scene and before the load, so messages logged while the scene is
        // built are caught too.
        Debug::Capture log;
        fx.engine().LoadSceneNow(entry.name);
        fx.Step(1.0f);
        for (const LogEntry& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Info) << e.text;
        auto* startup = FindObjectOfType<ChapterStartup>();
        ASSERT_NE(startup, nullptr);
        EXPECT_TRUE(startup->blackScreen && startup->chapterTitle && startup->subtitle &&
                    startup->tutorial);
        EXPECT_FALSE(startup->chapterTitle->GetComponent<Text>()->text.empty());
        DeathManager* dm = DeathManager::instance.get();
        ASSERT_NE(dm, nullptr);
        EXPECT_TRUE(dm->deathScreen && dm->youDied && dm->soulsC && dm->soulsCollected &&
                    dm->buttons);
        // Compares two truth values, so it fails both when ArcadeMode lacks the score screen and
        // when another scene has one.
        EXPECT_EQ(static_cast<bool>(dm->arcadeScreen), entry.name == "ArcadeMode");
        PurificationManager* pm = PurificationManager::instance.get();
        ASSERT_NE(pm, nullptr);
        EXPECT_TRUE(pm->deathScreen && pm->youDied && pm->soulsC && pm->soulsCollected &&
                    pm->buttons);
        EXPECT_EQ(GameChanger::instance->thisChapter, entry.chapter);
    }
}

TEST_F(FirstStart, AfterADeathTheRetryButtonPlaysTheChapterAgain) {
    fx.engine().LoadSceneNow("LoadingScreen");
    fx.Step(1.0f);
    fx.Tap(FindGameObject("GOT IT")->GetComponent<RectTransform>()->GetScreenRect().center());
    fx.Step(1.0f);
    // Kept to tell the old scene from the new. It may be dereferenced until the retry is tapped;
    // after that just its address is compared.
    DeathManager* first = DeathManager::instance.get();
    ShipMain::instance->InflictDamage(vec2(0.0f), 1.0e6f);  // the ship's own death calls it
    // Long enough for the death screen to reach blackedOut, which has to hold before the retry
    // button is looked up.
    fx.Step(9.5f);
    ASSERT_TRUE(first->blackedOut);
    EXPECT_NE(FindGameObject("MAIN MENU"), nullptr) << "the menu scene is there to lead to";
    GameObject* retry = FindGameObject("RETRY");
    ASSERT_NE(retry, nullptr);
    fx.Tap(retry->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_EQ(fx.scene().name(), "Section1");
    ASSERT_TRUE(DeathManager::instance);
    EXPECT_NE(DeathManager::instance.get(), first) << "the scene was built again";
    EXPECT_FALSE(DeathManager::instance->blackedOut);
    // A first start shows the tutorial within half a second, so finding neither card after a full
    // second means the retry skipped them.
    fx.Step(1.0f);
    EXPECT_EQ(FindGameObject("Tutorial"), nullptr);
    EXPECT_EQ(FindGameObject("ChapterTitle"), nullptr);
}

// The chapter counter names neither a scene opened by an override nor the endless run: the
// way back from the shop must be the scene itself.
TEST_F(FirstStart, AfterADeathTheShopsContinuePlaysTheSceneThePlayerDiedIn) {
    struct Case {
        const char* scene;
        std::function<void(StatsHolder&)> ask;
    };
    const Case cases[] = {
        {"Section3", [](StatsHolder& s) { s.sceneOverride = 3; }},
        {"Endless", [](StatsHolder& s) { s.loadEndless = true; }},
    };
    auto tap = [this](const char* name) {
        GameObject* obj = FindGameObject(name);
        ASSERT_NE(obj, nullptr) << name;
        fx.Tap(obj->GetComponent<RectTransform>()->GetScreenRect().center());
    };
    SaveStore::Save("showTutorial", false, StatsHolder::kStoryFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        fx.engine().LoadSceneNow("LoadingScreen");
        ASSERT_TRUE(StatsHolder::instance);
        c.ask(*StatsHolder::instance);
        fx.Frames(3);
        ASSERT_EQ(fx.scene().name(), c.scene);
        EXPECT_EQ(StatsHolder::instance->chapter, 1);
        fx.Step(1.0f);
        ShipMain::instance->InflictDamage(vec2(0.0f), 1.0e6f);
        fx.Step(9.5f);
        tap("SHOP");
        fx.Frames(2);
        ASSERT_EQ(fx.scene().name(), "Shop");
        tap("CONTINUE");  // past the loadout, as it stands
        fx.Frames(2);
        tap("FIGHT");
        fx.Frames(3);
        EXPECT_EQ(fx.scene().name(), c.scene);
    }
}

TEST_F(FirstStart, ThePurgatoryInterludeUnlocksHardAndOpensTheSpikedArena) {
    fx.engine().LoadSceneNow("ArcadeMode");
    // Set before Reload and before the first step, so both already see the arcade flag.
    StatsHolder::instance->Arcade = true;  // as the right cabinet leaves it
    StatsHolder::instance->Reload();
    fx.Step(1.0f);
    GameChanger& arena = *GameChanger::instance;
    ASSERT_FALSE(StatsHolder::instance->hardUnlocked);

    // The heart's end finds the arena paused (here the tutorial, left up, holds it) and
    // shows the interlude.
    std::vector<PurgatoryEndMessage*> ends;
    // Walks the scene's own component list, because the interlude's object is not switched on
    // until further down.
    for (Component* c : fx.scene().components()) {
        if (auto* e = dynamic_cast<PurgatoryEndMessage*>(c)) ends.push_back(e);
    }
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_TRUE(arena.paused);
    // Activating the object is what starts the interlude; no other call is made on it.
    ends[0]->gameObject().SetActive(true);
    fx.Step(3.0f);
    EXPECT_TRUE(StatsHolder::instance->hardUnlocked);
    EXPECT_TRUE(SaveStore::Load("hardUnlocked", false, StatsHolder::kSettingsFile));
    GameObject* ok = FindGameObject("CONTINUE");
    ASSERT_NE(ok, nullptr) << "the notice waits for the player";
    fx.Tap(ok->GetComponent<RectTransform>()->GetScreenRect().center());
    EXPECT_EQ(FindGameObject("HardModeNotice"), nullptr);
    EXPECT_FLOAT_EQ(arena.width, 35);
    EXPECT_FLOAT_EQ(arena.height, 20);
    GameObject* sky = FindGameObject("SpikedSky");
    ASSERT_NE(sky, nullptr);
    // The conversion to vec2 drops z, so just x and y are compared.
    EXPECT_EQ(vec2(sky->transform().position()), vec2(0, 36));
    fx.Step(6.5f);
    EXPECT_FALSE(arena.paused);
    EXPECT_FALSE(ends[0]->gameObject().activeSelf());
}

TEST(Restart, TheNextStartOfTheGameShowsTheTitleCardButNeverTheTutorialAgain) {
    TempFolder saves;
    // Both passes share one save folder but build their own engine, so what the second start knows
    // of the first comes from disk.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "second start");
        SceneFixture fx;
        StartGameContent(fx, saves.path());
        fx.engine().LoadSceneNow("LoadingScreen");
        fx.Step(1.0f);
        ASSERT_EQ(fx.scene().name(), "Section1");
        GameObject* close = FindGameObject("GOT IT");
        // Ties the button to the pass: it must exist on the first start and must not on the
        // second, where the tap below is skipped.
        EXPECT_EQ(close != nullptr, first);
        if (close) fx.Tap(close->GetComponent<RectTransform>()->GetScreenRect().center());
        fx.Step(1.0f);
        EXPECT_NE(FindGameObject("ChapterTitle"), nullptr);
        fx.engine().ApplicationQuit();  // saves, as closing the window does
        // This test has no fixture class to do it. Left in place, the first pass's stats would
        // carry over in memory and hide a failed save.
        StatsHolder::instance.reset();
    }
}

/// The program itself, from an empty save folder, with no input at all after the loading card.
TEST(FirstRun, AThreeMinuteHeadlessRunEndsInChapterOne) {
    TempFolder saves;
    const std::string cmd =
        std::string("ASAN_OPTIONS=detect_leaks=0 '") + SOUL_GAME_BINARY +
        "' --headless --scene LoadingScreen --seconds 180 --seed 1 --save-dir '" + saves.path() +
        "' 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string output;
    char buf[512];
    while (fgets(buf, sizeof buf, out)) output += buf;
    EXPECT_EQ(pclose(out), 0) << output;
    EXPECT_EQ(output.rfind(
                  "headless run: scene Section1, 10800 frames, 180 s asked, 180 s of game time", 0),
              0u)
        << output;
}

}  // namespace
}  // namespace soul::test
