#include "menus/OpeningScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/AndroidExit.h"
#include "menus/MachineSlider.h"
#include "menus/MoveScript.h"
#include "menus/OpenUrl.h"
#include "menus/RetryScript.h"
#include "menus/ReturnToCabinet.h"
#include "menus/SceneChanger.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using platform::Animator;
using platform::GameObject;
using platform::SaveStore;
using platform::vec2;
using platform::vec3;

std::shared_ptr<const platform::AnimatorController> CameraStates() {
    auto hold = std::make_shared<platform::AnimationClip>("hold", 1.0f, true);
    platform::AnimatorControllerBuilder b;
    b.Bool("skip").Trigger("zoom").Trigger("zoomOut").Trigger("left").Trigger("right");
    b.Trigger("ForceRight").Trigger("fadeOut");
    b.State("Left", hold).State("Right", hold);
    b.AnyState("Right").WhenTrigger("ForceRight");
    return b.Build();
}

/// The cabinet controller with its screens and sounds, the persistent state, and stand-in
/// loading scene, on a save folder of its own.
class MenuFixture : public ::testing::Test {
  protected:
    MenuFixture() {
        platform::StartSaveStore(fx.engine(), dir.path());
        platform::StartAudio(fx.engine(), true);
        fx.engine().RegisterScene("LoadingScreen", [](platform::Scene& s) { s.CreateObject("x"); });
        fx.Build(
            [this](platform::Scene& s) {
                auto& sh = s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
                StatsHolder::weaponReference standard;
                standard.name = "standard";
                standard.stats.resize(2);
                sh.weaponRefs = {standard};
                StatsHolder::upgradeReference magnet;
                magnet.name = "magnet";
                magnet.stats.resize(1);
                sh.upgrades = {magnet};
                GameObject& cam = s.CreateObject("Camera");
                anim = &cam.AddComponent<Animator>();
                anim->SetController(CameraStates());
                cabinets = &s.CreateObject("Cabinets");
                opening = &cabinets->AddComponent<OpeningScene>();
                opening->zoomAnim = anim;
                for (GameObject** o : {&ui, &hint, &story, &purgatory, &warning, &message}) {
                    *o = &s.CreateObject("part");
                }
                opening->UI = ui;
                opening->skiptext = hint;
                opening->arcadeScreen = story;
                opening->purgatoryScreen = purgatory;
                opening->newGameWarning = warning;
                opening->purgatoryMessage = message;
                for (GameObject* o : {story, purgatory, warning, message, hint})
                    o->SetActive(false);
                GameObject& audio = s.CreateObject("Audio");
                music = &audio.AddComponent<platform::AudioSource>();
                music->clip =
                    platform::AudioClip::Create("music", std::vector<float>(44100), 1, 44100);
                music->loop = true;
                stinger = &audio.AddComponent<platform::AudioSource>();
                stinger->clip =
                    platform::AudioClip::Create("stinger", std::vector<float>(44100), 1, 44100);
                opening->music = music;
                opening->stinger = stinger;
            },
            "MainMenu");
        fx.Frames(1);
        music->Play();
    }
    ~MenuFixture() override {
        StatsHolder::instance.reset();
        platform::Application::Reset();
    }

    StatsHolder& stats() { return *StatsHolder::instance; }

    TempFolder dir;
    SceneFixture fx;
    Animator* anim = nullptr;
    GameObject* cabinets = nullptr;
    OpeningScene* opening = nullptr;
    GameObject *ui = nullptr, *hint = nullptr, *story = nullptr, *purgatory = nullptr;
    GameObject *warning = nullptr, *message = nullptr;
    platform::AudioSource* music = nullptr;
    platform::AudioSource* stinger = nullptr;
};

TEST_F(MenuFixture, TheMenuOpensOnTheLeftMachineWithItsButtonsHidden) {
    OpeningScene::state = "right";
    platform::Time::timeScale = 0.0f;
    fx.engine().LoadSceneNow("MainMenu");
    fx.Frames(1);
    EXPECT_EQ(OpeningScene::state, "left");
    EXPECT_FLOAT_EQ(platform::Time::timeScale, 1.0f);
    EXPECT_FALSE(ui->activeSelf());
}

TEST_F(MenuFixture, HoldingTheScreenForThreeQuartersOfASecondSkipsTheIntro) {
    struct Case {
        int frames;  // held at 60 frames a second
        bool skips;
    };
    for (const Case c : {Case{20, false}, Case{44, false}, Case{45, true}, Case{90, true}}) {
        fx.engine().LoadSceneNow("MainMenu");
        fx.Frames(1);
        anim->SetBool("skip", false);
        fx.TouchDown(1, vec2(640, 360));
        fx.Frames(c.frames);
        EXPECT_EQ(anim->GetBool("skip"), c.skips) << c.frames;
        EXPECT_EQ(hint->activeSelf(), !c.skips) << c.frames;  // a short hold shows the hint
        fx.TouchUp(1, vec2(640, 360));
        fx.Frames(1);
        EXPECT_FLOAT_EQ(opening->skipCounter, 0.0f) << c.frames;
    }
    // Two short holds do not add up, and the mouse counts as a finger.
    anim->SetBool("skip", false);
    for (int i = 0; i < 2; ++i) {
        platform::Input::PushMouseButton(0, true);
        fx.Frames(30);
        platform::Input::PushMouseButton(0, false);
        fx.Frames(1);
    }
    EXPECT_FALSE(anim->GetBool("skip"));
    EXPECT_TRUE(hint->activeSelf());
    // Once the intro is over its hint goes, and holding does nothing.
    opening->EndCinematic();
    EXPECT_FALSE(hint->activeSelf());
    fx.TouchDown(2, vec2(10, 10));
    fx.Frames(60);
    EXPECT_FALSE(anim->GetBool("skip"));
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(MenuFixture, ZoomingWaitsForTheIntroAndALockedRightMachineOnlyShowsItsMessage) {
    opening->ZoomToScreen();
    EXPECT_FALSE(anim->GetTrigger("zoom"));  // the intro still runs
    opening->EndCinematic();

    struct Case {
        const char* state;
        bool allow;
        bool zooms;
    };
    for (const Case c :
         {Case{"left", false, true}, Case{"right", true, true}, Case{"right", false, false}}) {
        anim->ResetTrigger("zoom");
        message->SetActive(false);
        OpeningScene::state = c.state;
        opening->allowPurgatory = c.allow;
        opening->ZoomToScreen();
        EXPECT_EQ(anim->GetTrigger("zoom"), c.zooms) << c.state << c.allow;
        EXPECT_EQ(message->activeSelf(), !c.zooms) << c.state << c.allow;
    }
}

TEST_F(MenuFixture, EnteringAMachinePicksItsModeFileAndScreen) {
    SaveStore::Save("chapter", 3, StatsHolder::kStoryFile);
    SaveStore::Save("chapter", 2, StatsHolder::kArcadeFile);
    OpeningScene::state = "right";
    opening->EnterMachine();
    EXPECT_TRUE(stats().Arcade);
    EXPECT_EQ(stats().statsTag, StatsHolder::kArcadeFile);
    EXPECT_EQ(stats().chapter, 2);
    EXPECT_TRUE(purgatory->activeSelf());
    EXPECT_FALSE(story->activeSelf());
    EXPECT_FALSE(cabinets->activeSelf());

    cabinets->SetActive(true);
    OpeningScene::state = "left";
    opening->EnterMachine();
    EXPECT_FALSE(stats().Arcade);
    EXPECT_EQ(stats().statsTag, StatsHolder::kStoryFile);
    EXPECT_EQ(stats().chapter, 3);
    EXPECT_TRUE(story->activeSelf());
}

TEST_F(MenuFixture, ReturningFromTheRightMachineKeepsTheSliderRight) {
    GameObject& sliderObj = fx.Create("Slider");
    auto& slideAnim = sliderObj.AddComponent<Animator>();
    slideAnim.SetController(CameraStates());
    auto& slider = sliderObj.AddComponent<MachineSlider>();
    slider.myAnim = slideAnim;
    GameObject& screen = fx.Create("Screen");
    auto& back = screen.AddComponent<ReturnToCabinet>();
    back.cabinetScene = cabinets;
    back.sceneAnim = anim;
    back.slideAnim = slideAnim;
    back.classicMode = screen;

    slider.slideRight();
    EXPECT_EQ(OpeningScene::state, "right");
    EXPECT_TRUE(slideAnim.GetTrigger("right"));
    cabinets->SetActive(false);
    slideAnim.Play("Left");  // the room's slider as the cabinet scene comes back
    back.Return();
    fx.Frames(2);
    EXPECT_TRUE(cabinets->activeSelf());
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_TRUE(slideAnim.GetCurrentAnimatorStateInfo().IsName("Right"));
    EXPECT_TRUE(anim->GetTrigger("zoomOut"));

    // From the left machine the slider is left alone; the back key returns too.
    slider.slideLeft();
    EXPECT_EQ(OpeningScene::state, "left");
    slideAnim.Play("Left");
    screen.SetActive(true);
    fx.PressKey(platform::Key::Escape);
    fx.Frames(2);
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_TRUE(slideAnim.GetCurrentAnimatorStateInfo().IsName("Left"));
}

TEST_F(MenuFixture, ANewGameOverAStartedOneAsksFirst) {
    SaveStore::Save("started", true, StatsHolder::kStoryFile);
    SaveStore::Save("chapter", 4, StatsHolder::kStoryFile);
    stats().Reload();
    opening->OpenWarning();
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_EQ(SaveStore::Load("chapter", 0, StatsHolder::kStoryFile), 4);
    EXPECT_FALSE(anim->GetTrigger("zoom"));
    opening->CloseWarning();
    EXPECT_FALSE(warning->activeSelf());

    opening->OpenWarning();
    opening->NewGame();  // the dialog's accept button
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_FALSE(SaveStore::KeyExists("chapter", StatsHolder::kStoryFile));
    EXPECT_EQ(stats().chapter, 1);
    EXPECT_TRUE(stats().started);
    EXPECT_TRUE(anim->GetTrigger("zoom"));
    EXPECT_TRUE(stinger->isPlaying());
    EXPECT_FALSE(music->isPlaying());

    // With nothing started there is no question.
    anim->ResetTrigger("zoom");
    stats().started = false;
    opening->OpenWarning();
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_TRUE(anim->GetTrigger("zoom"));
}

TEST_F(MenuFixture, ContinueZoomsWithTheStingerAndTheZoomsEndOpensTheLoadingScene) {
    opening->Continue();
    EXPECT_TRUE(anim->GetTrigger("zoom"));
    EXPECT_TRUE(stinger->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    stats().chapterDisplay = false;
    opening->StartLoad();
    EXPECT_TRUE(stats().chapterDisplay);
    fx.Frames(1);
    EXPECT_EQ(fx.engine().activeScene().name(), "MainMenu");  // in the background: next frame
    fx.Frames(2);
    EXPECT_EQ(fx.engine().activeScene().name(), "LoadingScreen");
}

TEST_F(MenuFixture, TheBackKeyQuitsFromTheRoomButOnlyReturnsFromAScreen) {
    auto& exitKey = cabinets->AddComponent<AndroidExit>();
    (void)exitKey;
    GameObject& screen = fx.Create("Screen");
    auto& back = screen.AddComponent<ReturnToCabinet>();
    back.cabinetScene = cabinets;
    back.classicMode = screen;
    cabinets->SetActive(false);
    fx.PressKey(platform::Key::Escape);
    fx.Frames(3);
    EXPECT_TRUE(cabinets->activeSelf());
    EXPECT_FALSE(platform::Application::quitRequested());

    fx.PressKey(platform::Key::Escape);
    fx.Frames(2);
    EXPECT_TRUE(platform::Application::quitRequested());
}

TEST(MenuPieces, MoveScriptDriftsAlongItsOwnAxesInGameTime) {
    SceneFixture fx;
    struct Case {
        const char* dir;
        vec3 expected;  // after one game second, turned a quarter turn
    };
    for (const Case c : {Case{"right", {0, 2, 0}}, Case{"left", {0, -2, 0}}, Case{"up", {-2, 0, 0}},
                         Case{"down", {2, 0, 0}}}) {
        GameObject& obj = fx.Create(c.dir);
        obj.transform().SetRotation(platform::QuatZ(90.0f));
        auto& move = obj.AddComponent<MoveScript>();
        move.moveDir = c.dir;
        move.moveSpd = 2.0f;
        fx.Step(1.0f);
        const vec3 p = obj.transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.dir;
        EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.dir;
        platform::Destroy(obj);
    }
    GameObject& still = fx.Create("still");
    still.AddComponent<MoveScript>().moveSpd = 5.0f;
    platform::Time::timeScale = 0.0f;
    fx.Step(1.0f);
    platform::Time::timeScale = 1.0f;
    EXPECT_EQ(still.transform().position(), vec3(0.0f));
}

TEST(MenuPieces, OnlyWebAddressesReachTheBrowser) {
    SceneFixture fx;
    std::vector<std::string> opened;
    platform::Application::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto& url = fx.Create("Url").AddComponent<OpenUrl>();
    EXPECT_TRUE(url.OpenWebsite("https://soularcade.github.io"));
    EXPECT_TRUE(url.OpenWebsite("http://example.org/page"));
    EXPECT_FALSE(url.OpenWebsite("file:///etc/passwd"));
    EXPECT_FALSE(url.OpenWebsite("javascript:alert(1)"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://soularcade.github.io",
                                                "http://example.org/page"}));
    platform::Application::Reset();
}

TEST(MenuPieces, RetryReloadsTheSceneAndTheChangerFadesFirstEvenWhenTimeStands) {
    SceneFixture fx;
    int builds = 0;
    Animator* fadeAnim = nullptr;
    fx.Build(
        [&](platform::Scene& s) {
            ++builds;
            GameObject& obj = s.CreateObject("Changer");
            fadeAnim = &obj.AddComponent<Animator>();
            fadeAnim->SetController(CameraStates());
            obj.AddComponent<SceneChanger>().blackScreen = fadeAnim;
            obj.AddComponent<RetryScript>();
        },
        "Chapter");
    platform::FindObjectOfType<RetryScript>()->resetScene();
    fx.Frames(1);
    EXPECT_EQ(builds, 2);

    ASSERT_TRUE(SceneChanger::instance);
    platform::Time::timeScale = 0.0f;
    SceneChanger::instance->StartLoadNewScene();
    EXPECT_TRUE(fadeAnim->GetTrigger("fadeOut"));
    fx.Step(0.9f);
    EXPECT_EQ(builds, 2);
    fx.Step(0.3f);
    EXPECT_EQ(builds, 3);
    platform::Time::timeScale = 1.0f;
}

}  // namespace
}  // namespace soul::test
