#include <gtest/gtest.h>

#include "economy/UpgradePicker.h"
#include "menus/ArcadePause.h"
#include "platform/core/Core.h"
#include "presentation/CamController.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "run/WaveManager.h"
#include "run/waves/WaveLinks.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;
using Kind = UpgradePicker::waveType;

/// The pause between waves with an empty card screen; the wave counter is set by hand.
struct PauseScene {
    SceneFixture fx;
    GameChanger* arena = nullptr;
    CamController* cam = nullptr;
    EventController* waves = nullptr;
    ArcadePause* pause = nullptr;
    GameObject* screen = nullptr;
    int shown = 0;

    explicit PauseScene(Kind kind) {
        fx.Build([&](Scene& s) {
            s.CreateObject("Time").AddComponent<TimeManager>();
            GameObject& a = s.CreateObject("Arena");
            arena = &a.AddComponent<GameChanger>();
            cam = &s.CreateObject("Cam").AddComponent<CamController>();
            cam->defaultCamSize = 8.0f;
            arena->camCont = cam;
            GameObject& plan = s.CreateObject("Waves");
            waves = &plan.AddComponent<EventController>();
            waves->wm = &plan.AddComponent<WaveManager>();
            screen = &s.CreateObject("CardScreen");
            screen->SetActive(false);
            screen->AddComponent<UpgradePicker>().waveTypes = {kind};
            pause = &s.CreateObject("ArcadePause").AddComponent<ArcadePause>();
            pause->pauseScreen = screen;
        });
        fx.Frames(1);
        waves->waveNumber = 2;  // the pause before the second wave
    }
    /// Real seconds, counting each time the card screen comes up.
    void Run(float seconds) {
        bool was = screen->activeSelf();
        for (float t = 0.0f; t < seconds; t += fx.frameTime()) {
            fx.Frames(1);
            if (screen->activeSelf() && !was) ++shown;
            was = screen->activeSelf();
        }
    }
    void TakeCard() {
        pause->EndPause();
        if (screen->activeSelf()) ++shown;
    }
};

// The pause menu over the cards takes time above them and gives it back at 1 on resume;
// the cards still up must stop the game again, not run it on behind them.
TEST(ArcadePauseTest, TheCardsHoldTheGameStillAgainAfterAHigherHolderLetsGo) {
    PauseScene t(Kind::one);
    ASSERT_TRUE(WaveLinks::Get().StartArcadePause());
    t.Run(2.2f);
    ASSERT_TRUE(t.screen->activeSelf());
    TimeManager& tm = *TimeManager::instance;
    ASSERT_TRUE(tm.StartTimeOverride(0.0f, 100));
    t.Run(0.2f);
    tm.EndTimeOverride(100);
    t.Run(0.2f);
    EXPECT_EQ(tm.currentPriority(), ArcadePause::kPriority);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);

    t.TakeCard();
    t.Run(0.2f);
    EXPECT_EQ(tm.currentPriority(), 0) << "once a card is taken the cards hold nothing";
}

TEST(ArcadePauseTest, TheGameSlowsToAHaltOnTheCardsAndResumesWhenOneIsTaken) {
    PauseScene t(Kind::one);
    EXPECT_TRUE(WaveLinks::Get().StartArcadePause());
    t.Run(0.5f);
    EXPECT_TRUE(t.pause->slowdown);
    EXPECT_GT(Time::timeScale, 0.0f);
    EXPECT_LT(Time::timeScale, 0.5f);
    EXPECT_FLOAT_EQ(t.cam->targetCamSize, 4.0f);
    EXPECT_FALSE(t.screen->activeSelf());
    t.Run(1.7f);
    EXPECT_EQ(t.shown, 1);
    EXPECT_FALSE(t.pause->slowdown);
    EXPECT_TRUE(t.arena->paused);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);

    t.TakeCard();
    t.Run(0.1f);
    EXPECT_EQ(t.shown, 1);
    EXPECT_FALSE(t.screen->activeSelf());
    EXPECT_FALSE(t.arena->paused);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(t.cam->targetCamSize, 8.0f);
}

TEST(ArcadePauseTest, ADoublePauseShowsTheCardsTwiceBeforePlayResumes) {
    PauseScene t(Kind::two);
    t.pause->StartPause();
    t.Run(2.2f);
    t.TakeCard();
    EXPECT_EQ(t.shown, 2);
    EXPECT_TRUE(t.arena->paused);
    t.Run(0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    t.TakeCard();
    EXPECT_EQ(t.shown, 2);
    EXPECT_FALSE(t.arena->paused);
    EXPECT_EQ(t.pause->doubleCounter, 1);
}

// A card taken while the game is still slowing must not be followed by a halt.
TEST(ArcadePauseTest, ACardTakenBeforeTheHaltLeavesTheGameRunning) {
    PauseScene t(Kind::one);
    t.pause->StartPause();
    t.Run(1.3f);
    ASSERT_TRUE(t.screen->activeSelf());
    t.TakeCard();
    t.Run(1.5f);
    EXPECT_FALSE(t.arena->paused);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace soul::test
