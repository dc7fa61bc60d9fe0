#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

// The shipped menu driven by touches alone, from a fresh save folder into play and back.
namespace soul::test {
namespace {

using platform::GameObject;

class MainMenuRun : public ::testing::Test {
  protected:
    MainMenuRun() { Launch(); }
    // The scene goes first, so that nothing in it outlives the StatsHolder it may read.
    ~MainMenuRun() override {
        fx.reset();
        StatsHolder::instance.reset();
        platform::Application::Reset();
    }

    /// A start of the game on the same save folder, as the program makes it.
    void Launch() {
        // Drops the previous run's engine and stats, leaving the save folder as the only link
        // between two launches.
        fx.reset();
        StatsHolder::instance.reset();
        fx.emplace();
        platform::Application::assetsPath = SOUL_SOURCE_ASSETS;
        // The store has to be open on the folder before the menu loads, as the menu shows what the
        // slots hold.
        platform::StartSaveStore(fx->engine(), dir.path());
        platform::StartAudio(fx->engine(), true);
        RegisterContent(fx->engine());
        // Asked only after RegisterContent, so a loading scene from the content takes precedence
        // over this bare one.
        if (!fx->engine().IsSceneRegistered("LoadingScreen")) {
            fx->engine().RegisterScene("LoadingScreen",
                                       [](platform::Scene& s) { s.CreateObject("Loading"); });
        }
        fx->engine().LoadSceneNow("MainMenu");
        fx->Frames(1);
    }
    void Quit() {
        fx->engine().ApplicationQuit();
        // The flush must succeed before another launch or a key check reads the folder. A failed
        // ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(platform::SaveStore::Flush());
    }

    GameObject& Find(const std::string& root, const std::string& path = "") {
        GameObject* obj = nullptr;
        // Considers only objects without a parent, and the last match wins. Inactive ones must be
        // found as well, since Shown is asked about hidden screens.
        for (GameObject* o : fx->engine().activeScene().objects()) {
            if (o->name == root && !o->transform().parent()) obj = o;
        }
        if (obj && !path.empty()) {
            platform::Transform* t = obj->transform().Find(path);
            obj = t ? &t->gameObject() : nullptr;
        }
        // Throwing makes a misspelt name fail the test instead of passing for a hidden object.
        if (!obj) throw std::runtime_error("no " + root + "/" + path);
        return *obj;
    }
    void TapOn(const std::string& root, const std::string& path = "") {
        GameObject& obj = Find(root, path);
        ASSERT_TRUE(obj.activeInHierarchy()) << root << "/" << path;
        // Goes through touch input at the centre of the object's rectangle, not by calling the
        // button's handler.
        fx->Tap(obj.GetComponent<platform::RectTransform>()->GetScreenRect().center());
    }
    bool Shown(const std::string& root, const std::string& path = "") {
        return Find(root, path).activeInHierarchy();
    }
    /// Frames until the loading scene is up; false when it never comes.
    bool ReachesLoading(int frames = 10) {
        // Looks after each single frame, because the loading scene gives way to the next one
        // within a few frames.
        for (int i = 0; i < frames; ++i) {
            fx->Frames(1);
            if (fx->engine().activeScene().name() == "LoadingScreen") return true;
        }
        return false;
    }
    /// Holds the screen through the intro, then lets go.
    void SkipIntro() {
        fx->TouchDown(1, platform::vec2(640, 300));
        // The touch has to be held for the skip, so a quick tap would not do.
        fx->Step(0.9f);
        fx->TouchUp(1, platform::vec2(640, 300));
        fx->Frames(2);
    }

    // Declared before fx, so it exists when the constructor launches the game and is removed only
    // after the engine is gone.
    TempFolder dir;
    // Optional so that Launch can destroy the whole engine and build a new one within a single
    // test.
    std::optional<SceneFixture> fx;
};

TEST_F(MainMenuRun, ANewStoryGameByTouchThenASecondRunContinuesItsSlot) {
    EXPECT_FALSE(Shown("MenuUI"));
    SkipIntro();
    ASSERT_TRUE(Shown("MenuUI"));
    TapOn("MenuUI", "Play");
    fx->Step(1.5f);
    ASSERT_TRUE(Shown("StoryScreen"));
    EXPECT_FALSE(Shown("Cabinets"));
    EXPECT_FALSE(Shown("StoryScreen", "BetaButtons"));
    for (const char* slot : {"Slot1", "Slot2", "Slot3"}) {
        EXPECT_TRUE(Shown("StoryScreen", std::string(slot) + "/Button/NewGame")) << slot;
    }
    TapOn("StoryScreen", "Slot1/Button");
    ASSERT_TRUE(Shown("StoryScreen", "DifficultySelector"));
    EXPECT_TRUE(Shown("StoryScreen", "DifficultySelector/Box/hard/Button/Lock"));
    TapOn("StoryScreen", "DifficultySelector/Box/hard/Button");  // locked: nothing happens
    // Tapping the slot has already chosen the save file, but the run does not count as started
    // until an unlocked difficulty is picked.
    EXPECT_EQ(StatsHolder::instance->statsTag, "Slot1.es3");
    EXPECT_FALSE(StatsHolder::instance->started);
    TapOn("StoryScreen", "DifficultySelector/Box/medium/Button");
    ASSERT_TRUE(ReachesLoading());
    // Valid only until the next Launch, which replaces the instance; later checks go through
    // StatsHolder::instance again.
    StatsHolder& stats = *StatsHolder::instance;
    EXPECT_EQ(stats.statsTag, "Slot1.es3");
    EXPECT_TRUE(stats.started);
    EXPECT_EQ(stats.difficulty, "medium");
    EXPECT_EQ(stats.chapter, 1);
    EXPECT_FALSE(stats.Arcade);

    // On through the loading card into the first chapter: the tutorial, the title, wave 0.
    fx->Frames(3);
    ASSERT_EQ(fx->engine().activeScene().name(), "Section1");
    fx->Step(0.5f);
    GameObject* gotIt = platform::FindGameObject("GOT IT");
    ASSERT_NE(gotIt, nullptr);
    fx->Tap(gotIt->GetComponent<platform::RectTransform>()->GetScreenRect().center());
    // Leaves time for the chapter title to pass and the first wave to begin.
    fx->Step(9.0f);
    ASSERT_TRUE(GameChanger::instance);
    EXPECT_FALSE(GameChanger::instance->paused);
    EXPECT_EQ(EventController::instance->waveNumber, 1) << "wave 0 is under way";
    Quit();

    Launch();
    SkipIntro();
    TapOn("MenuUI", "Play");
    fx->Step(1.5f);
    ASSERT_TRUE(Shown("StoryScreen", "Slot1/Button/Continue"));
    EXPECT_EQ(
        Find("StoryScreen", "Slot1/Button/Continue/Chapter").GetComponent<platform::Text>()->text,
        "Chapter 1");
    EXPECT_EQ(Find("StoryScreen", "Slot1/Button/Continue/Difficulty")
                  .GetComponent<platform::Text>()
                  ->text,
              "medium");
    EXPECT_TRUE(Shown("StoryScreen", "Slot2/Button/NewGame"));

    // The back key leaves the screen for the room, and quits only from there.
    fx->PressKey(platform::Key::Escape);
    fx->Step(1.5f);
    EXPECT_FALSE(Shown("StoryScreen"));
    EXPECT_TRUE(Shown("MenuUI"));
    EXPECT_FALSE(platform::Application::quitRequested());
    TapOn("MenuUI", "Play");
    fx->Step(1.5f);
    TapOn("StoryScreen", "Slot1/Button");
    ASSERT_TRUE(ReachesLoading());
    EXPECT_EQ(StatsHolder::instance->statsTag, "Slot1.es3");
    EXPECT_TRUE(StatsHolder::instance->started);
    EXPECT_TRUE(StatsHolder::instance->chapterDisplay);
}

TEST_F(MainMenuRun, ThePurgatoryMachineStartsARunThroughTheDive) {
    SkipIntro();
    StatsHolder::instance->highScore = 1234;
    TapOn("MenuUI", "SlideRight");
    fx->Step(0.8f);
    TapOn("MenuUI", "Play");
    fx->Step(1.5f);
    ASSERT_TRUE(Shown("PurgatoryScreen"));
    EXPECT_TRUE(StatsHolder::instance->Arcade);
    EXPECT_EQ(StatsHolder::instance->statsTag, StatsHolder::kArcadeFile);
    EXPECT_EQ(Find("PurgatoryScreen", "Best").GetComponent<platform::Text>()->text, "BEST 1234");

    // Back to the room: the slider stays on the right machine.
    TapOn("PurgatoryScreen", "BackButton");
    fx->Step(1.5f);
    EXPECT_EQ(Find("MenuUI", "Caption").GetComponent<platform::Text>()->text, "PURGATORY");
    TapOn("MenuUI", "Play");
    fx->Step(1.5f);
    ASSERT_TRUE(Shown("PurgatoryScreen"));
    TapOn("PurgatoryScreen", "Start");
    fx->PressKey(platform::Key::Escape);  // the dive has begun: there is no way back now
    fx->Frames(2);
    EXPECT_TRUE(Shown("PurgatoryScreen"));
    EXPECT_FALSE(Shown("Cabinets"));
    EXPECT_FALSE(ReachesLoading(30));  // the dive plays first
    ASSERT_TRUE(ReachesLoading(120));
    EXPECT_TRUE(StatsHolder::instance->Arcade);
    EXPECT_TRUE(StatsHolder::instance->started);
}

// The intro is the program's opening, not every visit's: back from play the room is up at once,
// in front of the machine the player left, and its tutorial is not shown a second time.
TEST_F(MainMenuRun, BackFromPlayTheRoomFacesTheMachineLeftWithoutTheIntroOrTheTutorial) {
    SkipIntro();
    TapOn("MenuUI", "SlideRight");
    fx->Step(0.8f);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "first run" : "second run");
        TapOn("MenuUI", "Play");
        fx->Step(1.5f);
        ASSERT_TRUE(Shown("PurgatoryScreen"));
        TapOn("PurgatoryScreen", "Start");
        if (Shown("PurgatoryScreen", "NewGameWarning"))
            TapOn("PurgatoryScreen", "NewGameWarning/Box/Accept");
        ASSERT_TRUE(ReachesLoading(120));
        fx->Frames(3);
        ASSERT_EQ(fx->engine().activeScene().name(), "ArcadeMode");
        fx->Step(0.5f);
        GameObject* gotIt = platform::FindGameObject("GOT IT");
        EXPECT_EQ(gotIt != nullptr, visit == 0) << "the tutorial shows on the first run only";
        if (gotIt)
            fx->Tap(gotIt->GetComponent<platform::RectTransform>()->GetScreenRect().center());
        fx->Step(1.0f);
        fx->PressKey(platform::Key::Escape);
        fx->Frames(2);
        TapOn("PauseMenu", "MainMenu");
        fx->Frames(3);
        ASSERT_EQ(fx->engine().activeScene().name(), "MainMenu");
        fx->Step(0.3f);
        EXPECT_TRUE(Shown("MenuUI")) << "no intro";
        EXPECT_EQ(Find("MenuUI", "Caption").GetComponent<platform::Text>()->text, "PURGATORY");
    }
}

// Only the arrow toward the other machine is lit and pressable.
TEST_F(MainMenuRun, TheArrowTowardNoFurtherMachineIsDimmedAndOff) {
    SkipIntro();
    const auto lit = [this](const char* arrow) {
        const auto* button = Find("MenuUI", arrow).GetComponent<platform::Button>();
        return button->interactable && button->targetGraphic->color.a > 0.5f;
    };
    EXPECT_FALSE(lit("SlideLeft"));
    EXPECT_TRUE(lit("SlideRight"));
    TapOn("MenuUI", "SlideRight");
    fx->Step(0.8f);
    EXPECT_TRUE(lit("SlideLeft"));
    EXPECT_FALSE(lit("SlideRight"));
}

// A press on the web button always says what came of it; with no browser, the address to type.
TEST_F(MainMenuRun, TheWebButtonSaysWhetherABrowserIsOpening) {
    SkipIntro();
    for (const bool opens : {false, true}) {
        SCOPED_TRACE(opens ? "a browser" : "no browser");
        platform::Application::SetUrlOpener([opens](const std::string&) { return opens; });
        TapOn("MenuUI", "Website/Button");
        ASSERT_TRUE(Shown("MenuUI", "Website/Note"));
        const std::string note =
            Find("MenuUI", "Website/Note").GetComponent<platform::Text>()->text;
        EXPECT_EQ(note.find("soularcade.github.io") != std::string::npos, !opens) << note;
        EXPECT_EQ(note.find("browser") != std::string::npos, true) << note;
        fx->Step(5.0f);
        EXPECT_FALSE(Shown("MenuUI", "Website/Note")) << "the note goes again";
    }
}

// The back key never quits unasked: it steps back one screen, and in the room it asks first.
TEST_F(MainMenuRun, TheBackKeyStepsBackOneScreenAndAsksBeforeItQuits) {
    using platform::Key;
    const auto quitting = [] { return platform::Application::quitRequested(); };
    fx->PressKey(Key::Escape);  // in the intro: skips it
    fx->Frames(3);
    EXPECT_FALSE(quitting());
    ASSERT_TRUE(Shown("MenuUI"));
    EXPECT_FALSE(Shown("MenuUI", "QuitQuestion"));

    fx->PressKey(Key::Escape);
    fx->Frames(2);
    EXPECT_TRUE(Shown("MenuUI", "QuitQuestion"));
    fx->PressKey(Key::Escape);
    fx->Frames(2);
    EXPECT_FALSE(Shown("MenuUI", "QuitQuestion"));
    EXPECT_FALSE(quitting());

    // The difficulty dialog steps back to the slots, the slots to the room.
    TapOn("MenuUI", "Play");
    fx->Step(1.5f);
    TapOn("StoryScreen", "Slot1/Button");
    ASSERT_TRUE(Shown("StoryScreen", "DifficultySelector"));
    fx->PressKey(Key::Escape);
    fx->Frames(2);
    EXPECT_FALSE(Shown("StoryScreen", "DifficultySelector"));
    EXPECT_TRUE(Shown("StoryScreen", "Slot1/Button"));
    fx->PressKey(Key::Escape);
    fx->Step(1.5f);
    EXPECT_FALSE(Shown("StoryScreen"));
    EXPECT_TRUE(Shown("MenuUI"));
    EXPECT_FALSE(Shown("MenuUI", "QuitQuestion"));
    EXPECT_FALSE(quitting());

    // Enter answers the question; the quit saves, to the slot last chosen.
    const std::string file = StatsHolder::instance->statsTag;
    fx->PressKey(Key::Escape);
    fx->Frames(2);
    fx->KeyDown(Key::LeftAlt);  // Alt+Enter is the fullscreen key, not an answer
    fx->PressKey(Key::Return);
    fx->Frames(2);
    fx->KeyUp(Key::LeftAlt);
    fx->Frames(1);
    EXPECT_FALSE(quitting());
    fx->PressKey(Key::Return);
    fx->Frames(2);
    EXPECT_TRUE(quitting());
    Quit();
    EXPECT_TRUE(platform::SaveStore::KeyExists("started", file));
}

TEST_F(MainMenuRun, AClickOnTheQuestionsQuitButtonQuits) {
    SkipIntro();
    fx->PressKey(platform::Key::Escape);
    fx->Frames(2);
    TapOn("MenuUI", "QuitQuestion/Box/Quit");
    EXPECT_TRUE(platform::Application::quitRequested());
}

}  // namespace
}  // namespace soul::test
