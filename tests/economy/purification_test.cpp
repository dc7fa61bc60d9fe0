#include <gtest/gtest.h>

#include <string>

#include "economy/PurgatoryEndMessage.h"
#include "economy/PurificationManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Text.h"
#include "presentation/CamController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"

namespace {

using namespace platform;
using soul::GameChanger;
using soul::PurgatoryEndMessage;
using soul::PurificationManager;
using soul::StatsHolder;
using soul::test::SceneFixture;

// The states carry no clips; the current state's name alone tells whether the trigger was fired.
std::shared_ptr<const AnimatorController> Fader(const char* trigger) {
    AnimatorControllerBuilder b;
    b.Trigger(trigger);
    b.State("Clear", nullptr);
    b.State("Done", nullptr);
    b.Transition("Clear", "Done").WhenTrigger(trigger);
    return b.Build();
}

/// A chapter scene at its boss's death: the arena, the time manager, a stand-in ship and the
/// purification with its end screen.
struct ChapterEnd {
    // Declared before the fixture and so destroyed after it: the save folder outlives the engine
    // that uses it.
    soul::test::TempFolder dir;
    SceneFixture fx;
    StatsHolder* stats = nullptr;
    GameChanger* arena = nullptr;
    soul::ShipMain* ship = nullptr;
    PurificationManager* pm = nullptr;
    Animator* fade = nullptr;
    GameObject *banner = nullptr, *souls = nullptr, *buttons = nullptr;
    Text* soulsText = nullptr;

    ChapterEnd() {
        StartSaveStore(fx.engine(), dir.path());
        fx.Build([&](Scene& s) {
            stats = &s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
            // A minimal set of one upgrade and one weapon gives the stats holder entries to work
            // with.
            stats->upgrades = {{"health", 0, 0, {{0, 10, 0, 0, ""}}, ""}};
            stats->weaponRefs = {{"standard", true, true, 0, 1, 0, {{}, {}}, "", "", {}, {}}};
            s.CreateObject("TimeManager").AddComponent<soul::TimeManager>();
            arena = &s.CreateObject("GameChanger").AddComponent<GameChanger>();
            arena->thisChapter = 2;
            GameObject& shipObj = s.CreateObject("Ship");
            shipObj.SetActive(false);  // only its flags are read
            ship = &shipObj.AddComponent<soul::ShipMain>();
            soul::ShipMain::instance = ship;
            pm = &s.CreateObject("Purification").AddComponent<PurificationManager>();
            fade = &s.CreateObject("Fader").AddComponent<Animator>();
            fade->SetController(Fader("fadeOut"));
            // Purification slows game time, and a fade on scaled time would stretch along with it.
            fade->updateMode = AnimatorUpdateMode::UnscaledTime;
            pm->deathScreen = fade;
            // Objects start hidden, so each one seen active later was switched on by the sequence.
            auto hidden = [&](const char* name) {
                GameObject& o = s.CreateObject(name);
                o.SetActive(false);
                return &o;
            };
            // Each chained assignment gives the manager and the test the same object.
            pm->youDied = banner = hidden("Banner");
            pm->soulsC = souls = hidden("Souls");
            pm->soulsCollected = soulsText = &souls->AddComponent<Text>();
            pm->buttons = buttons = hidden("Buttons");
        });
        fx.Frames(1);
        // The ship has to be active by now, or its switch-off at 11 s could not be told from its
        // starting state.
        ship->gameObject().SetActive(true);
    }
    // This body runs before the members are destroyed, while the scene still exists. Without it
    // the next test would begin with stale instances or a slowed clock.
    ~ChapterEnd() {
        StatsHolder::instance.reset();
        soul::ShipMain::instance.reset();
        Time::timeScale = 1.0f;
    }
};

TEST(PurificationTest, TheBossDeathSlowsFadesBanksOnceAndMovesTheChapterOn) {
    ChapterEnd t;
    t.stats->soulsBanked = 500;
    t.stats->chapterDisplay = false;
    t.pm->CallPurify(6.0f);
    t.pm->CallPurify(6.0f);  // a second dying part of the same boss
    t.fx.Frames(1);
    EXPECT_EQ(t.stats->chapter, 3);
    EXPECT_TRUE(t.stats->chapterDisplay);
    EXPECT_TRUE(t.ship->invinsible);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);

    t.fx.Step(5.9f);  // real seconds, though the game runs at a fifth of its speed
    EXPECT_FALSE(t.fade->GetCurrentAnimatorStateInfo().IsName("Done"));
    t.fx.Step(0.2f);  // 6.1 s
    EXPECT_TRUE(t.fade->GetCurrentAnimatorStateInfo().IsName("Done"));
    EXPECT_TRUE(t.arena->overrideMusicSwitcher);
    t.fx.Step(4.8f);  // 10.9 s
    EXPECT_TRUE(t.ship->gameObject().activeSelf());
    EXPECT_FALSE(t.banner->activeSelf());
    t.fx.Step(0.2f);  // 11.1 s
    EXPECT_FALSE(t.ship->gameObject().activeSelf());
    EXPECT_TRUE(t.banner->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    t.fx.Step(1.8f);  // 12.9 s
    EXPECT_EQ(t.stats->soulsBanked, 500);
    EXPECT_FALSE(t.souls->activeSelf());
    t.fx.Step(0.2f);  // 13.1 s
    EXPECT_EQ(t.stats->soulsBanked, 1500);
    EXPECT_TRUE(t.souls->activeSelf());
    EXPECT_EQ(t.soulsText->text, "> 1500 SOULS AVAILABLE");
    t.fx.Step(1.8f);  // 14.9 s
    EXPECT_FALSE(t.buttons->activeSelf());
    t.fx.Step(0.2f);  // 15.1 s: 6 + 5 + 2 + 2
    EXPECT_TRUE(t.buttons->activeSelf());
    t.fx.Step(20.0f);
    EXPECT_EQ(t.stats->soulsBanked, 1500) << "banked once";
    EXPECT_EQ(t.stats->chapter, 3);
}

TEST(PurificationTest, NextChapterGoesThroughTheLoadingScene) {
    ChapterEnd t;
    bool loaded = false;
    t.fx.engine().RegisterScene("LoadingScreen", [&](Scene&) { loaded = true; });
    t.pm->NextChapter();
    // The scene change is not expected within the call itself, so a few frames are given for it.
    t.fx.Frames(3);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(t.fx.scene().name(), "LoadingScreen");
}

/// The purgatory's interlude after the heart, in an arena with walls, spikes and a camera.
struct Interlude {
    soul::test::TempFolder dir;
    SceneFixture fx;
    StatsHolder* stats = nullptr;
    GameChanger* arena = nullptr;
    soul::CamController* cam = nullptr;
    GameObject *ship = nullptr, *heart = nullptr, *spike = nullptr, *notice = nullptr;
    GameObject* messageObj = nullptr;
    PurgatoryEndMessage* message = nullptr;
    Animator* anim = nullptr;

    explicit Interlude(bool alreadyUnlocked) {
        StartSaveStore(fx.engine(), dir.path());
        // Written before the scene is built, so that the stats holder finds the flag in the store
        // when it starts.
        if (alreadyUnlocked) SaveStore::Save("hardUnlocked", true, StatsHolder::kSettingsFile);
        fx.Build([&](Scene& s) {
            stats = &s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
            stats->upgrades = {{"health", 0, 0, {{0, 10, 0, 0, ""}}, ""}};
            stats->weaponRefs = {{"standard", true, true, 0, 1, 0, {{}, {}}, "", "", {}, {}}};
            arena = &s.CreateObject("GameChanger").AddComponent<GameChanger>();
            // The starting size, 60 by 40, differs from the 35 by 20 expected after the rebuild.
            soul::test::PlaceTestWalls(s, *arena, 60, 40);
            arena->topWall->gameObject().SetActive(false);  // the heart tore them down
            arena->leftWall->gameObject().SetActive(false);
            arena->paused = true;
            spike = &s.CreateObject("Spike");
            spike->SetActive(false);
            arena->Spikes = {spike};
            cam = &s.CreateObject("Rig").AddComponent<soul::CamController>();
            // The camera's lock and speed also start away from their final values, so the checks
            // can't pass by default.
            cam->lockToShip = false;
            cam->flwSpeed = 2;
            arena->camCont = cam;
            ship = &s.CreateObject("Ship");
            arena->player = ship;
            ship->transform().SetPosition(vec3(8, -5, 0));
            // The heart is looked up by this name, so the object must carry exactly the constant's
            // text.
            heart = &s.CreateObject(PurgatoryEndMessage::kHeartName);
            messageObj = &s.CreateObject("EndMessage");
            // Kept inactive so that the interlude begins when a test activates it, not during the
            // first frame.
            messageObj->SetActive(false);
            message = &messageObj->AddComponent<PurgatoryEndMessage>();
            notice = &s.CreateObject("HardModeNotice");
            notice->SetActive(false);
            message->hardModeMessage = notice;
            anim = &messageObj->AddComponent<Animator>();
            anim->SetController(Fader("fade"));
            anim->updateMode = AnimatorUpdateMode::UnscaledTime;
            message->myAnim = anim;
            // An empty template is enough, since only the copy's name and position are checked.
            message->newBG = Prefab{"NewBackground", [](GameObject&) {}};
        });
        fx.Frames(1);
    }
    ~Interlude() { StatsHolder::instance.reset(); }
};

TEST(PurgatoryEndTest, TheFirstEndUnlocksHardThenRebuildsASpikedArena) {
    Interlude t(false);
    t.messageObj->SetActive(true);
    // The notice is due after 2.5 s; the two steps end at 2.4 and 2.6 s.
    t.fx.Step(2.4f);
    EXPECT_FALSE(t.notice->activeSelf());
    t.fx.Step(0.2f);
    EXPECT_TRUE(t.notice->activeSelf());
    EXPECT_TRUE(t.stats->hardUnlocked);
    // The default is false, so a true result can only come from the store, not from the field
    // checked above.
    EXPECT_TRUE(SaveStore::Load("hardUnlocked", false, StatsHolder::kSettingsFile));
    t.fx.Step(20.0f);  // the notice waits for the player
    // While the lock is held nothing is rebuilt, which is why the heart is still there after 20 s.
    EXPECT_TRUE(t.message->messageLock);
    EXPECT_TRUE(t.heart->activeSelf());

    // Releases the lock as the player would; the whole rebuild is then expected within two frames.
    t.message->Continue();
    t.fx.Frames(2);
    EXPECT_FALSE(t.notice->activeSelf());
    EXPECT_EQ(FindGameObject(PurgatoryEndMessage::kHeartName), nullptr) << "the heart is gone";
    EXPECT_TRUE(t.arena->topWall->gameObject().activeSelf());
    EXPECT_TRUE(t.arena->leftWall->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(t.arena->width, 35);
    EXPECT_FLOAT_EQ(t.arena->height, 20);
    EXPECT_TRUE(t.spike->activeSelf());
    EXPECT_EQ(vec2(t.ship->transform().position()), vec2(0, 0));
    EXPECT_FLOAT_EQ(t.cam->defaultCamSize, 10);
    EXPECT_FLOAT_EQ(t.cam->targetCamSize, 10);
    EXPECT_TRUE(t.cam->lockToShip);
    EXPECT_FLOAT_EQ(t.cam->flwSpeed, 10);
    GameObject* bg = FindGameObject("NewBackground");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(vec2(bg->transform().position()), vec2(0, 36));

    t.fx.Step(1.0f);
    EXPECT_TRUE(t.anim->GetCurrentAnimatorStateInfo().IsName("Done"));
    // The fade has been triggered, yet the arena stays paused until the interlude ends and hides
    // its own object.
    EXPECT_TRUE(t.arena->paused);
    t.fx.Step(5.0f);
    EXPECT_FALSE(t.arena->paused);
    EXPECT_FALSE(t.messageObj->activeSelf());
}

TEST(PurgatoryEndTest, ALaterEndOnAnUnlockedDeviceRebuildsWithoutTheNotice) {
    Interlude t(true);
    ASSERT_TRUE(t.stats->hardUnlocked);
    t.messageObj->SetActive(true);
    t.fx.Step(2.4f);
    EXPECT_TRUE(t.heart->activeSelf());
    // The same 2.5 s pass, but without a lock the rebuild follows directly and no Continue is
    // needed.
    t.fx.Step(0.2f);
    EXPECT_FALSE(t.notice->activeSelf());
    EXPECT_FALSE(t.message->messageLock);
    EXPECT_EQ(FindGameObject(PurgatoryEndMessage::kHeartName), nullptr);
    EXPECT_FLOAT_EQ(t.arena->width, 35);
}

}  // namespace
