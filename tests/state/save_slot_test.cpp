#include "state/SaveSlot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Core.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/ActivateBetaButtons.h"
#include "state/BloodActivator.h"
#include "state/ChampButtons.h"
#include "state/HardLock.h"
#include "state/NewGame.h"
#include "state/NewGameBegin.h"
#include "state/PanicManager.h"
#include "state/StatsHolder.h"
#include "state/WarningMessage.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using platform::GameObject;
using platform::SaveStore;

/// A slot with its display parts, as the story screen carries it.
struct SlotParts {
    // Borrowed pointers: the scene creates the objects and nothing here deletes them.
    SaveSlot* slot = nullptr;
    GameObject* fresh = nullptr;
    GameObject* going = nullptr;
    platform::Text* chapter = nullptr;
    platform::Text* difficulty = nullptr;
};

/// A menu scene with the persistent state, the slots' dialogs and a stand-in loading scene,
/// on a save folder of its own.
class SlotFixture : public ::testing::Test {
  protected:
    // The store starts in the constructor, so a test body can already save keys before it opens
    // the menu. "LoadingScreen" has to be registered because starting a game switches to it; one
    // dummy object is enough, as the tests look only at the scene's name.
    SlotFixture() {
        platform::StartSaveStore(fx.engine(), dir.path());
        fx.engine().RegisterScene("LoadingScreen", [](platform::Scene& s) { s.CreateObject("x"); });
    }
    // The instance is static and outlives a menu scene, so without this reset the next test would
    // inherit this one's current file and progress. The body runs before the members are
    // destroyed, while the engine still exists.
    ~SlotFixture() override { StatsHolder::instance.reset(); }

    /// Opens the menu with slots on `files`; the files are written beforehand by the test.
    void OpenMenu(std::vector<std::string> files) {
        fx.Build(
            [this, files](platform::Scene& s) {
                auto& sh = s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
                // A minimal catalogue of one weapon and one upgrade, with three stats entries
                // each. No test here checks their values.
                StatsHolder::weaponReference standard;
                standard.name = "standard";
                standard.stats.resize(3);
                sh.weaponRefs = {standard};
                StatsHolder::upgradeReference magnet;
                magnet.name = "magnet";
                magnet.length = 2;
                magnet.stats.resize(3);
                sh.upgrades = {magnet};
                selector = &s.CreateObject("DifficultySelector");
                // The selector and the warning start switched off, so finding one active later
                // proves that a slot opened it.
                selector->SetActive(false);
                warningObj = &s.CreateObject("Warning");
                warning = &warningObj->AddComponent<WarningMessage>();
                warningObj->SetActive(false);
                for (const std::string& f : files) {
                    SlotParts p;
                    GameObject& obj = s.CreateObject(f);
                    p.slot = &obj.AddComponent<SaveSlot>();
                    // The object's name and the slot's file are the same string, so each slot
                    // reads and writes only the file it is named after.
                    p.slot->statsTag = f;
                    p.fresh = &s.CreateObject("new", &obj.transform());
                    p.going = &s.CreateObject("continue", &obj.transform());
                    p.chapter =
                        &s.CreateObject("chapter", &obj.transform()).AddComponent<platform::Text>();
                    p.difficulty = &s.CreateObject("difficulty", &obj.transform())
                                        .AddComponent<platform::Text>();
                    p.slot->newGameElements = p.fresh;
                    p.slot->continueElements = p.going;
                    p.slot->chapter = p.chapter;
                    p.slot->difficulty = p.difficulty;
                    p.slot->difficultySelector = selector;
                    p.slot->warning = warningObj;
                    // The dialog is given every slot, so that after a deletion it can reach the
                    // one whose display has to change.
                    warning->slots.push_back(p.slot);
                    // Entries keep the order of `files`, so slots[i] belongs to files[i]. Nothing
                    // clears the vector: a second call would append behind the first menu's
                    // pointers, which is why the tests that open the menu twice pass no files.
                    slots.push_back(p);
                }
            },
            "MainMenu");
        fx.Frames(1);
    }

    /// Slots A (chapter 3) and B (chapter 2) started and C empty, with A the game in play.
    void OpenMenuPlayingA() {
        SaveStore::Save("started", true, "A.es3");
        SaveStore::Save("chapter", 3, "A.es3");
        SaveStore::Save("started", true, "B.es3");
        SaveStore::Save("chapter", 2, "B.es3");
        OpenMenu({"A.es3", "B.es3", "C.es3"});
        // The tag and the loaded values are set separately and have to agree. With the tag alone,
        // the state would not hold A's chapter 3, and a later save would put other values into A.
        stats().statsTag = "A.es3";
        stats().LoadData("A.es3");
    }

    std::string ActiveScene() { return fx.engine().activeScene().name(); }
    StatsHolder& stats() { return *StatsHolder::instance; }

    // Declared before `fx`, so the folder exists when the constructor body passes its path on, and
    // is removed only after the engine is gone.
    TempFolder dir;
    SceneFixture fx;
    std::vector<SlotParts> slots;
    GameObject* selector = nullptr;
    GameObject* warningObj = nullptr;
    WarningMessage* warning = nullptr;
};

TEST_F(SlotFixture, ASlotShowsItsOwnFilesProgressOrTheNewGamePrompt) {
    struct Case {
        const char* file;
        std::function<void(const std::string&)> write;
        bool inProgress;
        const char* chapter;
        const char* difficulty;
    };
    const Case cases[] = {
        {"None.es3", [](const std::string&) {}, false, "", ""},
        // Keys other than the three progress ones do not make a game.
        {"Bare.es3",
         [](const std::string& f) {
             SaveStore::Save("started", false, f);
             SaveStore::Save("soulsBanked", 0, f);
             SaveStore::Save("chapter", 1, f);
             SaveStore::Save("Curse", 40, f);
             SaveStore::Save("difficulty", "hard", f);
         },
         false, "", ""},
        {"Souls.es3", [](const std::string& f) { SaveStore::Save("soulsBanked", 30, f); }, true,
         "Chapter 1", "medium"},
        {"Later.es3", [](const std::string& f) { SaveStore::Save("chapter", 2, f); }, true,
         "Chapter 2", "medium"},
        {"Third.es3",
         [](const std::string& f) {
             SaveStore::Save("started", true, f);
             SaveStore::Save("chapter", 3, f);
             SaveStore::Save("difficulty", "hard", f);
         },
         true, "Chapter 3", "hard"},
        // Edited: shown as the game would play it.
        {"Edited.es3",
         [](const std::string& f) {
             SaveStore::Save("chapter", 99, f);
             SaveStore::Save("difficulty", "nightmare", f);
         },
         true, "Chapter 6", "medium"},
    };
    std::vector<std::string> files;
    for (const Case& c : cases) {
        c.write(c.file);
        files.push_back(c.file);
    }
    OpenMenu(files);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const SlotParts& p = slots[i];
        EXPECT_EQ(p.going->activeSelf(), c.inProgress) << c.file;
        EXPECT_EQ(p.fresh->activeSelf(), !c.inProgress) << c.file;
        EXPECT_EQ(p.slot->isNewGame(), !c.inProgress) << c.file;
        if (c.inProgress) {
            EXPECT_EQ(p.chapter->text, c.chapter) << c.file;
            EXPECT_EQ(p.difficulty->text, c.difficulty) << c.file;
        }
    }
}

TEST_F(SlotFixture, AnEmptySlotAsksTheDifficultyAndStartsANewGameInItsFile) {
    OpenMenu({"A.es3"});
    slots[0].slot->Tapped();
    EXPECT_TRUE(selector->activeSelf());
    EXPECT_EQ(stats().statsTag, "A.es3");
    // The same three frames are enough further down for a started game to reach the loading scene,
    // so still being in the menu here is not just a load that has yet to finish.
    fx.Frames(3);
    EXPECT_EQ(ActiveScene(), "MainMenu");  // nothing starts before a difficulty is chosen

    auto& hard = fx.Create("hard").AddComponent<NewGameBegin>();
    hard.difficulty = "hard";
    // Cleared first, so the true expected below can only come from Begin.
    stats().chapterDisplay = false;
    hard.Begin();
    EXPECT_EQ(SaveStore::Load("difficulty", "", "A.es3"), "hard");
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check.
    EXPECT_TRUE(SaveStore::Load("started", false, "A.es3"));
    EXPECT_EQ(stats().difficulty, "hard");
    EXPECT_TRUE(stats().started);
    EXPECT_EQ(stats().chapter, 1);
    EXPECT_TRUE(stats().chapterDisplay);
    fx.Frames(3);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
}

// A slot counts as empty on its three progress keys alone; whatever else its file still holds
// (an old game's curse, levels, flags) must not leak into the new game.
TEST_F(SlotFixture, ANewGameInAnEmptySlotWithLeftoversStartsFromTheDefaults) {
    const std::string f = "A.es3";
    SaveStore::Save("started", false, f);
    SaveStore::Save("Curse", 40, f);
    SaveStore::Save("completed", true, f);
    SaveStore::Save("showTutorial", false, f);
    SaveStore::Save("chapterDisplay", false, f);
    SaveStore::Save("lowestPrice", 999, f);
    SaveStore::Save("standardLevel", 2, f);
    SaveStore::Save("standardEquipped", false, f);
    SaveStore::Save("magnetLevel", 2, f);
    OpenMenu({f});
    ASSERT_TRUE(slots[0].slot->isNewGame());
    slots[0].slot->Tapped();
    auto& easy = fx.Create("easy").AddComponent<NewGameBegin>();
    easy.difficulty = "easy";
    easy.Begin();

    const StatsHolder& s = stats();
    EXPECT_EQ(s.difficulty, "easy");
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.curse, 0);
    EXPECT_FALSE(s.completed);
    EXPECT_TRUE(s.showTutorial);
    EXPECT_EQ(s.lowestPrice, 25);
    EXPECT_EQ(s.weaponsDict["standard"].level, 1);
    EXPECT_TRUE(s.weaponsDict["standard"].equipped);
    EXPECT_EQ(s.upgradeDict["magnet"].level, 0);
    // The file too: a quit before any save must not bring the old values back.
    EXPECT_FALSE(SaveStore::KeyExists("Curse", f));
    EXPECT_FALSE(SaveStore::KeyExists("magnetLevel", f));
    EXPECT_EQ(SaveStore::Load("difficulty", "", f), "easy");
}

TEST_F(SlotFixture, ASlotInProgressLoadsItsFileAndStartsAtOnce) {
    SaveStore::Save("started", true, "B.es3");
    SaveStore::Save("chapter", 4, "B.es3");
    SaveStore::Save("soulsBanked", 777, "B.es3");
    OpenMenu({"A.es3", "B.es3"});
    slots[1].slot->Tapped();
    EXPECT_FALSE(selector->activeSelf());
    EXPECT_EQ(stats().statsTag, "B.es3");
    // No frame has run since the tap, so Tapped itself has to load the file into the state.
    EXPECT_EQ(stats().chapter, 4);
    EXPECT_EQ(stats().soulsBanked, 777);
    fx.Frames(3);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
}

TEST_F(SlotFixture, DeletingASlotWhileAnotherIsCurrentWipesOnlyThatSlot) {
    OpenMenuPlayingA();

    slots[2].slot->OpenWarning();  // an empty slot has nothing to delete
    EXPECT_FALSE(warningObj->activeSelf());
    // A refused dialog must not switch the current file either.
    EXPECT_EQ(stats().statsTag, "A.es3");

    slots[1].slot->OpenWarning();
    EXPECT_TRUE(warningObj->activeSelf());
    EXPECT_EQ(stats().statsTag, "B.es3");
    // DeleteSave takes no file name; it wipes the slot whose warning was opened last, here B.
    warning->DeleteSave();
    EXPECT_FALSE(warningObj->activeSelf());
    EXPECT_FALSE(SaveStore::KeyExists("chapter", "B.es3"));
    // The slot's display has to change within the call, as no frame runs between the deletion and
    // this check.
    EXPECT_TRUE(slots[1].fresh->activeSelf());
    EXPECT_EQ(slots[0].chapter->text, "Chapter 3");
    EXPECT_TRUE(slots[0].going->activeSelf());
    EXPECT_EQ(stats().chapter, 1);  // the state shows the wiped file's defaults
    EXPECT_FALSE(stats().started);

    slots[0].slot->Tapped();
    EXPECT_EQ(stats().statsTag, "A.es3");
    // The state held chapter 1 after the deletion, so this 3 was read back from A's untouched
    // file.
    EXPECT_EQ(stats().chapter, 3);
}

// Choosing a slot makes it the file every later save goes to: backing out of its dialog and
// quitting must not write another slot's game into it.
TEST_F(SlotFixture, BackingOutOfASlotsDialogAndQuittingKeepsEverySlotItsOwn) {
    OpenMenuPlayingA();

    slots[1].slot->OpenWarning();
    warningObj->SetActive(false);  // "keep"
    fx.engine().ApplicationQuit();
    // The quit saves to B, which OpenWarning made current. Had the state still held A's game, B
    // would now say 3 instead of its own 2.
    EXPECT_EQ(SaveStore::Load("chapter", 0, "B.es3"), 2);

    slots[2].slot->Tapped();
    selector->SetActive(false);  // cancelled
    fx.engine().ApplicationQuit();
    // The fallback 1 accepts either no key at all or a saved default, since both mean an empty
    // slot. A leaked game would show as 3 from A or 2 from B.
    EXPECT_EQ(SaveStore::Load("chapter", 1, "C.es3"), 1);
    EXPECT_FALSE(SaveStore::Load("started", false, "C.es3"));
    EXPECT_EQ(SaveStore::Load("chapter", 0, "A.es3"), 3);
}

TEST_F(SlotFixture, HardStaysLockedUntilThePurgatoryEndUnlocksIt) {
    for (const bool unlocked : {false, true}) {
        // Written before the menu opens, and in the settings file instead of a slot's, so the
        // unlock counts for all slots.
        SaveStore::Save("hardUnlocked", unlocked, StatsHolder::kSettingsFile);
        OpenMenu({});
        GameObject& lockObj = fx.Create("lock");
        GameObject& hardObj = fx.Create("hard");
        auto& button = fx.Create("button").AddComponent<platform::Button>();
        auto& lock = fx.Create("HardLock").AddComponent<HardLock>();
        // The references are wired before the frame that follows, in which the lock applies the
        // setting to all three objects.
        lock.lockey = lockObj;
        lock.hard = hardObj;
        lock.butt = button;
        fx.Frames(1);
        EXPECT_EQ(lock.allow, unlocked);
        EXPECT_EQ(lockObj.activeSelf(), !unlocked);
        EXPECT_EQ(hardObj.activeSelf(), unlocked);
        EXPECT_EQ(button.interactable, unlocked);
    }
}

TEST_F(SlotFixture, BetaButtonsShowOnlyInABetaBuildAndTheBloodOnlyOnceCompleted) {
    for (const bool beta : {false, true}) {
        // Two sources are switched together: the blood follows gameCompleted in the settings file,
        // the buttons follow betaBuild in memory.
        SaveStore::Save("gameCompleted", beta, StatsHolder::kSettingsFile);
        OpenMenu({});
        stats().betaBuild = beta;  // the state outlives the menu: the second visit keeps it
        GameObject& betaButton = fx.Create("beta");
        GameObject& plainButton = fx.Create("plain");
        auto& activate = fx.Create("Activate").AddComponent<ActivateBetaButtons>();
        activate.betaButtons = {&betaButton};
        activate.nonBetaButtons = {&plainButton};
        GameObject& blood = fx.Create("blood");
        blood.AddComponent<BloodActivator>();
        fx.Frames(1);
        EXPECT_EQ(betaButton.activeSelf(), beta);
        EXPECT_EQ(plainButton.activeSelf(), !beta);
        EXPECT_EQ(blood.activeSelf(), beta);
    }
}

TEST_F(SlotFixture, NewGameAlwaysWipesTheDefaultFileWhicheverSlotIsCurrent) {
    SaveStore::Save("chapter", 4, StatsHolder::kStoryFile);
    SaveStore::Save("chapter", 2, "A.es3");
    OpenMenu({"A.es3"});
    stats().statsTag = "A.es3";
    fx.Create("NewGame").AddComponent<NewGame>().Accept();
    EXPECT_FALSE(SaveStore::KeyExists("chapter", StatsHolder::kStoryFile));
    EXPECT_EQ(SaveStore::Load("chapter", 0, "A.es3"), 2);
    // The story file held 4 and a fresh state would say 1, so the 2 can only come from A: the new
    // game plays on the current slot's values although another file was wiped.
    EXPECT_EQ(stats().chapter, 2);
    EXPECT_TRUE(stats().started);
    fx.Frames(3);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
}

TEST_F(SlotFixture, ChapterShortcutsPlayWithoutSavingAndTheEndlessOneAsksForEndless) {
    OpenMenu({});
    auto& champ = fx.Create("Champ").AddComponent<ChampButtons>();
    champ.difficulty = "easy";
    champ.LoadChapter(4);
    EXPECT_EQ(stats().chapter, 4);
    EXPECT_EQ(stats().difficulty, "easy");
    // The chosen chapter lives only in memory; the current file still has no chapter key after the
    // shortcut.
    EXPECT_FALSE(SaveStore::KeyExists("chapter", stats().statsTag));
    champ.LoadEndless();
    EXPECT_TRUE(stats().loadEndless);
    fx.Frames(3);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
}

TEST_F(SlotFixture, PanicWipesTheDefaultFileForGoodAndQuits) {
    SaveStore::Save("started", true, StatsHolder::kStoryFile);
    SaveStore::Save("chapter", 5, StatsHolder::kStoryFile);
    SaveStore::Save("soulsBanked", 900, StatsHolder::kStoryFile);
    OpenMenu({});
    // Nothing selected a file, so the state loaded the default one by itself. This precondition
    // matters: with chapter 5 in memory, the save on quitting could bring the wiped game back
    // unless Panic resets the state as well as the file.
    ASSERT_EQ(stats().chapter, 5);
    fx.Create("Panic").AddComponent<PanicManager>().Panic();
    EXPECT_TRUE(platform::Application::quitRequested());
    fx.engine().ApplicationQuit();  // which saves the current file
    EXPECT_FALSE(SaveStore::Load("started", false, StatsHolder::kStoryFile));
    EXPECT_EQ(SaveStore::Load("chapter", 1, StatsHolder::kStoryFile), 1);
    EXPECT_EQ(SaveStore::Load("soulsBanked", 0, StatsHolder::kStoryFile), 0);
    // The quit request is static, so it is cleared to keep it from showing up in later tests.
    platform::Application::Reset();
}

}  // namespace
}  // namespace soul::test
