#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Text.h"
#include "run/DeathManager.h"
#include "run/EventController.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::DeathManager;
using soul::EventController;
using soul::StatsHolder;
using soul::test::SceneFixture;

struct DeathScene {
    soul::test::TempFolder dir;
    SceneFixture fx;
    DeathManager* dm = nullptr;
    StatsHolder* stats = nullptr;
    EventController* ec = nullptr;
    GameObject *youDied = nullptr, *soulsC = nullptr, *buttons = nullptr;
    Text* souls = nullptr;

    DeathScene() {
        StartSaveStore(fx.engine(), dir.path());
        fx.Build([&](Scene& s) {
            stats = &s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
            stats->upgrades = {{"health", 0, 0, {{0, 10, 0, 0, ""}}, ""}};
            stats->weaponRefs = {{"standard", true, true, 0, 1, 0, {{}, {}}, "", "", {}, {}}};
            GameObject& seq = s.CreateObject("Sequencer");
            seq.SetActive(false);  // only its wave count is read: no run to plan
            ec = &seq.AddComponent<EventController>();
            EventController::instance = ec;
            dm = &s.CreateObject("DeathManager").AddComponent<DeathManager>();
            auto hidden = [&](const char* name) {
                GameObject& o = s.CreateObject(name);
                o.SetActive(false);
                return &o;
            };
            youDied = hidden("YouDied");
            soulsC = hidden("Souls");
            souls = &soulsC->AddComponent<Text>();
            buttons = hidden("Buttons");
            dm->youDied = youDied;
            dm->soulsC = soulsC;
            dm->soulsCollected = souls;
            dm->buttons = buttons;
        });
        fx.Frames(1);
    }
    ~DeathScene() {
        StatsHolder::instance.reset();
        EventController::instance.reset();
    }
};

TEST(DeathManagerTest, StoryDeathShowsTheCardTallyAndButtonsOnce) {
    DeathScene t;
    t.stats->soulsBanked = 340;
    t.dm->CallDeath();
    t.dm->CallDeath();  // once per death
    t.fx.Step(3.9f);
    EXPECT_FALSE(t.youDied->activeSelf());
    t.fx.Step(0.2f);
    EXPECT_TRUE(t.youDied->activeSelf());
    EXPECT_FALSE(t.dm->blackedOut);
    t.fx.Step(2.0f);
    EXPECT_TRUE(t.dm->blackedOut);
    EXPECT_TRUE(t.soulsC->activeSelf());
    EXPECT_EQ(t.souls->text, "> 340 SOULS AVAILABLE");
    EXPECT_FALSE(t.buttons->activeSelf());
    t.fx.Step(2.1f);
    EXPECT_TRUE(t.buttons->activeSelf());
}

TEST(DeathManagerTest, CurseFollowsHowFarTheRunGot) {
    struct Case {
        std::string difficulty;
        int waves;
        int curseBefore, curseAfter;
    };
    const std::vector<Case> cases{
        {"hard", 5, 10, 13},   {"medium", 9, 10, 12}, {"easy", 6, 99, 100},
        {"medium", 4, 10, 10}, {"hard", 3, 10, 8},    {"medium", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty + " after " + std::to_string(c.waves) + " waves");
        DeathScene t;
        t.stats->difficulty = c.difficulty;
        t.stats->curse = c.curseBefore;
        t.ec->waveNumber = c.waves;
        t.dm->CallDeath();
        t.fx.Step(6.5f);
        EXPECT_EQ(t.stats->curse, c.curseAfter);
    }
}

}  // namespace
