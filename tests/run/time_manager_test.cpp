/*
 * Checks who controls the time scale when several parts of the game ask for it. A request carries
 * a priority: it is refused while a higher one holds, replaces an equal or lower one, and
 * releasing needs at least the priority of the holder. Freeze frames end by themselves after a
 * time that runs on while the game stands still. When nobody holds the scale, it follows the
 * normal rule, which in arcade mode depends on the perks.
 */
#include <gtest/gtest.h>

#include "economy/PerkManager.h"
#include "run/TimeManager.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::PerkManager;
using soul::TimeManager;
using soul::test::SceneFixture;

constexpr int kSniper = 1;
// Far above the aim's 1, so a pause wins over aiming in whichever order the two are asked for.
constexpr int kPause = 100;

struct TimeScene {
    SceneFixture fx;
    TimeManager* tm = nullptr;
    PerkManager* perks = nullptr;

    explicit TimeScene(bool arcade = false) {
        fx.Build([&](Scene& s) {
            GameObject& obj = s.CreateObject("Managers");
            auto& pm = obj.AddComponent<PerkManager>();
            pm.arcadeMode = arcade;
            // The perks are registered before the first frame, so that the time manager and the
            // tests can find them by name.
            for (const std::string& name : PerkManager::TestedNames()) {
                pm.perks.push_back({true, name, "", "", false, false, false});
            }
            perks = &pm;
            tm = &obj.AddComponent<TimeManager>();
        });
        fx.Frames(1);
    }
};

TEST(TimeManagerTest, PauseOverSniperAimRefusesTheSnipersRelease) {
    TimeScene t;
    EXPECT_TRUE(t.tm->StartTimeOverride(0.05f, kSniper));
    // The physics step shrinks with the scale, here from 0.02 to 0.001, so a slowed game keeps as
    // many steps per unit of game time.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.05f * 0.02f);
    EXPECT_TRUE(t.tm->StartTimeOverride(0.0f, kPause));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.05f * 0.02f);  // a stop keeps the old step
    EXPECT_FALSE(t.tm->StartTimeOverride(0.05f, kSniper));
    t.tm->EndTimeOverride(kSniper);  // refused while the pause holds
    t.fx.Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    t.tm->EndTimeOverride(kPause);
    // Releasing only frees the scale; the normal value is checked after the next frame.
    t.fx.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST(TimeManagerTest, FreezeFrameDuringAimReturnsToTheNormalScale) {
    TimeScene t;
    t.tm->StartTimeOverride(0.05f, kSniper);
    t.tm->StartFreezeFrame(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    t.fx.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    // 0.25 s have now passed against a freeze of 0.2 s. The steps count although the time scale is
    // 0, otherwise the freeze could never end.
    t.fx.Step(0.15f);
    // The freeze released the time scale entirely: aim slow motion does not come back.
    EXPECT_FALSE(t.tm->overrideTimeScale);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    t.fx.Step(0.5f);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST(TimeManagerTest, FreezeFrameUnderThePauseChangesNothing) {
    TimeScene t;
    t.tm->StartTimeOverride(0.0f, kPause);
    t.tm->StartFreezeFrame(0.1f);
    // Well past the 0.1 s of the freeze, so its end would have released the pause if the freeze
    // had taken hold.
    t.fx.Step(0.3f);
    EXPECT_EQ(t.tm->currentPriority(), kPause);
    EXPECT_TRUE(t.tm->overrideTimeScale);
}

TEST(TimeManagerTest, FreezeFramesRestartRatherThanAddUp) {
    TimeScene t;
    t.tm->StartFreezeFrame(0.3f);
    t.fx.Step(0.2f);
    t.tm->StartFreezeFrame(0.3f);
    t.fx.Step(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);  // 0.4 s in, the second one still runs
    t.fx.Step(0.15f);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);  // ended 0.3 s after the restart, not 0.6
}

TEST(TimeManagerTest, AnEndedHolderFreesItsPriorityForEveryLowerOne) {
    struct Case {
        const char* holder;
        int priority;
    };
    // The priority -1 marks the freeze frame, which is started by its own method and has to run
    // out instead of being ended by a call.
    for (const Case c : {Case{"warp aim", 5}, Case{"purification", 10}, Case{"arcade pause", 99},
                         Case{"pause menu", kPause}, Case{"freeze frame", -1}}) {
        SCOPED_TRACE(c.holder);
        TimeScene t;
        if (c.priority < 0) {
            t.tm->StartFreezeFrame(0.1f);
            t.fx.Step(0.2f);
        } else {
            ASSERT_TRUE(t.tm->StartTimeOverride(0.0f, c.priority));
            t.tm->EndTimeOverride(c.priority);
        }
        // Had the old priority stayed behind, the request with priority 0 below would be refused
        // for good.
        EXPECT_EQ(t.tm->currentPriority(), 0);
        // The time shield holds the lowest priority of all.
        EXPECT_TRUE(t.tm->StartTimeOverride(0.3f, 0));
        EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
    }
}

TEST(TimeManagerTest, EqualPriorityReplacesTheHolder) {
    TimeScene t;
    EXPECT_TRUE(t.tm->StartTimeOverride(0.0f, kSniper));
    EXPECT_TRUE(t.tm->StartTimeOverride(0.3f, kSniper));
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.3f * 0.02f);
}

TEST(TimeManagerTest, NormalRuleFollowsThePerks) {
    const struct {
        bool warrior;
        bool slave;
        float scale;
    } cases[] = {
        {false, false, 1.0f}, {false, true, 0.75f}, {true, false, 1.6f}, {true, true, 1.35f}};
    for (const auto& c : cases) {
        TimeScene t(true);
        t.perks->GetPerk("time warrior").enabled = c.warrior;
        t.perks->GetPerk("time slave").enabled = c.slave;
        // The perks are switched after the scene's first frame, so the new scale shows only once
        // more frames have run.
        t.fx.Frames(2);
        EXPECT_FLOAT_EQ(Time::timeScale, c.scale) << c.warrior << c.slave;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime, c.scale * 0.02f);
    }
    // Outside the arcade mode no perk is in force.
    TimeScene story(false);
    story.perks->GetPerk("time warrior").enabled = true;
    story.fx.Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
