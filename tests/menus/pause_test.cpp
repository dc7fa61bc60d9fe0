#include <gtest/gtest.h>

#include "menus/ReurnScript.h"
#include "platform/store/SaveStore.h"
#include "ship/InputTestScene.h"

namespace {

using namespace platform;
using soul::test::InputScene;

TEST(PauseTest, EscapeTwiceOpensThePauseOnceAndOnlyResumeClosesIt) {
    InputScene t;
    t.fx.PressKey(Key::Escape);
    t.fx.Frames(1);
    EXPECT_TRUE(t.pause->paused);
    EXPECT_TRUE(t.arena->paused);
    EXPECT_TRUE(t.menu->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    t.fx.PressKey(Key::Escape);
    t.fx.Frames(2);
    EXPECT_TRUE(t.pause->paused);
    EXPECT_TRUE(t.menu->activeSelf());
    // Taps under the menu reach nothing.
    t.fx.Tap(t.Screen({1, 1}));
    EXPECT_TRUE(t.Rec("gunA").log.empty());

    t.pause->Unpause();
    t.fx.Frames(1);
    EXPECT_FALSE(t.arena->paused);
    EXPECT_FALSE(t.menu->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    t.fx.Tap(t.Screen({1, 1}));
    EXPECT_EQ(t.Rec("gunA").log.front(), "tap");
}

// Whoever else holds the arena (a start-up, a message, the credits) keeps it held through a
// pause; a hold taken or let go while the menu is up counts from the resume.
TEST(PauseTest, ResumingGivesTheArenaBackAsOtherHoldersLeftIt) {
    struct Case {
        const char* what;
        bool heldBefore;
        int underMenu;  // -1 nothing, else the hold another holder sets while the menu is up
        bool heldAfter;
    };
    const Case cases[] = {
        {"free", false, -1, false},
        {"held", true, -1, true},
        {"let go under the menu", true, 0, false},
        {"taken under the menu", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputScene t;
        soul::PauseButton::HoldArena(c.heldBefore);
        t.pause->clicked();
        EXPECT_TRUE(t.arena->paused);
        if (c.underMenu >= 0) soul::PauseButton::HoldArena(c.underMenu == 1);
        EXPECT_TRUE(t.arena->paused) << "the menu still holds it";
        t.pause->Unpause();
        EXPECT_EQ(t.arena->paused, c.heldAfter);
        t.pause->Unpause();  // a second resume has nothing to give back
        EXPECT_EQ(t.arena->paused, c.heldAfter);
    }
}

TEST(PauseTest, ThePauseStopsAnOpenWeaponSelectionAndResumingSlowsItAgain) {
    InputScene t;
    t.hud->StartSelectPause();
    t.pause->clicked();
    t.fx.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    t.pause->Unpause();
    t.fx.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
}

TEST(PauseTest, TheWayBackSavesThenGoesToTheMainMenuOrTheFirstScene) {
    InputScene t;
    int firstSceneLoads = 0;
    t.fx.engine().RegisterScene("First", [&](Scene&) { ++firstSceneLoads; });
    auto& back = t.fx.Create("back").AddComponent<soul::ReurnScript>();
    back.fallbackScene = "First";
    t.stats->soulsBanked = 77;
    back.Return();
    t.fx.Frames(1);
    EXPECT_EQ(firstSceneLoads, 1);
    EXPECT_EQ(SaveStore::Load("soulsBanked", 0, soul::StatsHolder::kStoryFile), 77);

    int menuLoads = 0;
    t.fx.engine().RegisterScene("MainMenu", [&](Scene&) { ++menuLoads; });
    auto& again = t.fx.Create("back").AddComponent<soul::ReurnScript>();
    again.fallbackScene = "First";
    again.Return();
    t.fx.Frames(1);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(firstSceneLoads, 1);
}

}  // namespace
