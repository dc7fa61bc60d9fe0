/*
 * Plays out the ship's death and checks what the death manager shows, what it does to the curse
 * and the save file, and how a retry reloads the scene. DeathScene builds the few objects needed,
 * a test sets the run's state on the stats holder or the sequencer, and CallDeath then starts a
 * sequence that unfolds as time is stepped. Story and purgatory deaths share that entry point but
 * end on different screens. The holder and the sequencer are reached through static instances, so
 * each scene clears them when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/SaveStore.h"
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
    // Comes before fx, so the save folder is removed after the engine has gone.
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
            // With the sequencer's object switched off, the test fills in the shared instance
            // itself.
            EventController::instance = ec;
            dm = &s.CreateObject("DeathManager").AddComponent<DeathManager>();
            // Everything the death sequence reveals starts out inactive, so an active object later
            // on is the sequence's doing.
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
    // Static instances outlive the scene; left set, they would be found by the next DeathScene,
    // and the curse test builds one per case.
    ~DeathScene() {
        StatsHolder::instance.reset();
        EventController::instance.reset();
    }
};

// The card comes at about 4 seconds, the blackout with the tally by 6.1, and the buttons between
// 6.1 and 8.2.
TEST(DeathManagerTest, StoryDeathShowsTheCardTallyAndButtonsOnce) {
    DeathScene t;
    t.stats->soulsBanked = 340;
    t.dm->CallDeath();
    t.dm->CallDeath();  // once per death
    t.fx.Step(3.9f);
    EXPECT_FALSE(t.youDied->activeSelf());
    // 3.9 + 0.2 is 4.1 seconds, just past the moment the card is due.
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
    // waves is the sequencer's waveNumber at the moment of death, and 0 falls in the lowest band
    // together with 1 to 3.
    struct Case {
        std::string difficulty;
        int waves;
        int curseBefore, curseAfter;
    };
    // Hard adds 3, medium 2 and easy 1, so 10 on hard becomes 13. The limits cut the step short:
    // 99 + 1 gives 100, 100 + 3 stays at 100, and 1 - 2 gives 0.
    const std::vector<Case> cases{
        // Far enough (wave 5 on): up by the difficulty, never past 100.
        {"hard", 5, 10, 13},
        {"hard", 6, 10, 13},
        {"medium", 9, 10, 12},
        {"easy", 5, 10, 11},
        {"easy", 6, 99, 100},
        {"hard", 12, 100, 100},
        {"nightmare", 7, 10, 11},  // an unknown difficulty counts as the easiest
        // Wave 4: no change.
        {"medium", 4, 10, 10},
        {"hard", 4, 10, 10},
        {"easy", 4, 0, 0},
        // Waves 1 to 3: down by 2 whatever the difficulty, never below 0.
        {"hard", 3, 10, 8},
        {"medium", 2, 10, 8},
        {"easy", 1, 10, 8},
        {"medium", 0, 1, 0},
        {"hard", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty + " after " + std::to_string(c.waves) + " waves");
        // A new scene per case, because a death manager that has already run its sequence ignores
        // another CallDeath.
        DeathScene t;
        t.stats->difficulty = c.difficulty;
        t.stats->curse = c.curseBefore;
        t.ec->waveNumber = c.waves;
        t.dm->CallDeath();
        // Past the 6.1 seconds by which the story sequence has blacked out, so the curse has been
        // settled.
        t.fx.Step(6.5f);
        EXPECT_EQ(t.stats->curse, c.curseAfter);
    }
}

// The file and the live holder are both reset within 3.1 seconds, well before the score screen,
// which appears by 6.1.
TEST(DeathManagerTest, PurgatoryDeathStartsTheNextRunAfreshAndShowsTheScoreScreen) {
    DeathScene t;
    GameObject& screen = t.fx.Create("ArcadeScreen");
    screen.SetActive(false);
    t.dm->arcadeScreen = &screen;
    t.stats->Arcade = true;
    t.stats->statsTag = StatsHolder::kArcadeFile;
    t.stats->chapter = 4;
    t.stats->soulsBanked = 900;
    t.stats->curse = 30;
    t.stats->SaveData(StatsHolder::kArcadeFile);  // a run in progress
    // Shows that the key is there beforehand; otherwise its absence after the death would mean
    // nothing.
    ASSERT_TRUE(SaveStore::KeyExists("soulsBanked", StatsHolder::kArcadeFile));
    // The default is the opposite of the expected value, so a missing key fails here. The check
    // after the death turns the default round for the same reason: the flag must be stored as
    // false, not merely deleted with the rest.
    ASSERT_TRUE(SaveStore::Load("showTutorial", false, StatsHolder::kArcadeFile));

    t.dm->CallDeath();
    t.fx.Step(3.1f);
    EXPECT_FALSE(SaveStore::KeyExists("soulsBanked", StatsHolder::kArcadeFile));
    EXPECT_FALSE(SaveStore::KeyExists("chapter", StatsHolder::kArcadeFile));
    EXPECT_FALSE(SaveStore::Load("showTutorial", true, StatsHolder::kArcadeFile));
    // The holder in memory is reset too, from 4, 900 and 30. If only the file were cleared, a
    // later save would bring the old run back.
    EXPECT_EQ(t.stats->chapter, 1);
    EXPECT_EQ(t.stats->soulsBanked, 0);
    EXPECT_EQ(t.stats->curse, 0);
    EXPECT_FALSE(screen.activeSelf());
    t.fx.Step(3.0f);
    EXPECT_TRUE(screen.activeSelf());
    EXPECT_FALSE(t.youDied->activeSelf()) << "no story card in purgatory";
    EXPECT_FALSE(t.buttons->activeSelf());
}

TEST(DeathManagerTest, RetryReloadsTheSceneThatIsPlaying) {
    DeathScene t;
    int builds = 0;
    // Counting the builds tells a real reload from a scene that was merely left running.
    t.fx.engine().RegisterScene("Section2", [&](Scene& s) {
        ++builds;
        s.CreateObject("DeathManager").AddComponent<DeathManager>();
    });
    t.fx.engine().LoadSceneNow("Section2");
    ASSERT_EQ(builds, 1);
    // Loading Section2 replaced the fixture's own scene, so the manager is taken from the static
    // instance and not from t.dm.
    DeathManager::instance->resetScene();
    // The reload is looked for after a frame has passed, not directly after the call.
    t.fx.Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(t.fx.scene().name(), "Section2");
}

}  // namespace
