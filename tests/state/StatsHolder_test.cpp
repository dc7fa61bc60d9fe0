#include "state/StatsHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"
#include "platform/store/SaveFileCodec.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "state/DesignerTables.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using platform::SaveStore;
using platform::SaveValue;

/// A weapon whose every level is priced `price` x level.
StatsHolder::weaponReference MakeWeapon(const std::string& name, int levels) {
    StatsHolder::weaponReference w;
    w.name = name;
    w.type = "ShipStandardGun";
    for (int i = 0; i < levels; ++i) {
        StatsHolder::weaponStats s;
        s.price = 100 * i;
        // Level i does 1 + i damage, so level 2 costs 200 and does 3.
        s.damage = 1.0f + static_cast<float>(i);
        w.stats.push_back(s);
    }
    // The length is the highest level: 3 entries are levels 0 to 2, so it is 2.
    w.length = static_cast<float>(levels - 1);
    return w;
}

/// An upgrade whose level i has values (i + 0.1, i + 0.2, i + 0.3).
StatsHolder::upgradeReference MakeUpgrade(const std::string& name, int length) {
    StatsHolder::upgradeReference u;
    u.name = name;
    u.length = length;
    // The end is included: a length of 3 makes four entries, levels 0 to 3.
    for (int i = 0; i <= length; ++i) {
        const float base = static_cast<float>(i);
        // Each number tells both its level and its place: 2.3 can only be the third value of level
        // 2.
        u.stats.push_back({50 * i, base + 0.1f, base + 0.2f, base + 0.3f, "next " + name});
    }
    return u;
}

/// An engine with a save store on a temporary folder, restartable as the next run of the
/// game would be, and a main-menu scene that creates the persistent state.
class StateFixture : public ::testing::Test {
  protected:
    StateFixture() { Launch(); }
    // The engine goes first, then the static instance is cleared, so the next test does not start
    // with this one's state.
    ~StateFixture() override {
        fx.reset();
        StatsHolder::instance.reset();
    }

    /// Adjusts each new StatsHolder before it wakes (tables, designer values).
    std::function<void(StatsHolder&)> setup = [](StatsHolder& sh) {
        // These sizes set the limits used below: both weapons have levels 0 to 2, magnet 0 to 3
        // and luck 0 to 2.
        sh.weaponRefs = {MakeWeapon("standard", 3), MakeWeapon("minigun", 3)};
        sh.upgrades = {MakeUpgrade("magnet", 3), MakeUpgrade("luck", 2)};
    };

    // Builds a new engine on the same folder, so files written by an earlier run are found again.
    // The scenes have to be registered anew because they belong to the engine.
    void Launch() {
        fx.emplace();
        platform::StartSaveStore(fx->engine(), dir.path());
        // The function runs at each load of the menu and looks up setup at that moment. A test can
        // therefore replace setup after the constructor has launched the engine, as long as it
        // does so before OpenMenu.
        fx->engine().RegisterScene("MainMenu", [this](platform::Scene& s) {
            auto& sh = s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
            sh.mixer = &mixer;
            setup(sh);
        });
        fx->engine().RegisterScene("Section1", [](platform::Scene& s) { s.CreateObject("arena"); });
    }

    /// Ends this run (writing every file) and starts the next one, without a main menu.
    void Restart() {
        // Pending values are written while the store is still running, before its engine is taken
        // down.
        ASSERT_TRUE(platform::SaveStore::Flush());
        fx.reset();
        Launch();
    }

    // Loads the menu and returns the living state, which is the earlier object if one already
    // exists. An exception thrown while the state is created passes through to the caller.
    StatsHolder& OpenMenu() {
        fx->engine().LoadSceneNow("MainMenu");
        EXPECT_TRUE(StatsHolder::instance);
        return *StatsHolder::instance;
    }

    /// The values a file holds on disk, after writing everything.
    platform::SaveValues OnDisk(const std::string& file) {
        // Flushes first, so the result includes values that were stored but not yet written. A
        // missing file gives an empty set, and one that cannot be decoded fails the test with the
        // reason.
        EXPECT_TRUE(platform::SaveStore::Flush());
        platform::SaveValues values;
        std::string why;
        if (!dir.Exists(file)) return values;
        EXPECT_TRUE(platform::SaveFileCodec::Decode(dir.Read(file), values, why)) << why;
        return values;
    }

    float MixerDb(const std::string& name) const {
        // No real level is this high, so if the name is unknown the returned number cannot pass
        // for a setting.
        float dB = 12345.0f;
        EXPECT_TRUE(mixer.GetFloat(name, dB)) << name;
        return dB;
    }

    TempFolder dir;  // outlives the engine, whose store writes into it
    // Kept outside the engine, since the state holds only a pointer to it and the tests read it
    // directly.
    platform::AudioMixer mixer;
    // Optional, so that one test can end the engine and start another. As the last member it is
    // also the first to be destroyed, before the mixer and the folder it uses.
    std::optional<SceneFixture> fx;
};

TEST_F(StateFixture, FirstStartWithNoFilesLoadsEveryDefault) {
    StatsHolder& sh = OpenMenu();
    fx->Frames(1);

    EXPECT_EQ(sh.statsTag, "SaveData.es3");
    EXPECT_EQ(sh.difficulty, "medium");
    EXPECT_EQ(sh.chapter, 1);
    EXPECT_TRUE(sh.showTutorial);
    EXPECT_TRUE(sh.chapterDisplay);
    EXPECT_FALSE(sh.completed);
    EXPECT_FALSE(sh.started);
    EXPECT_EQ(sh.soulsBanked, 0);
    EXPECT_EQ(sh.curse, 0);
    EXPECT_EQ(sh.lowestPrice, 25);
    EXPECT_EQ(sh.weaponsDict["standard"].level, 1);
    EXPECT_TRUE(sh.weaponsDict["standard"].equipped);
    EXPECT_EQ(sh.weaponsDict["standard"].slot, 0);
    EXPECT_EQ(sh.weaponsDict["minigun"].level, 0);
    EXPECT_FALSE(sh.weaponsDict["minigun"].equipped);
    EXPECT_EQ(sh.upgradeDict["magnet"].level, 0);
    EXPECT_EQ(sh.upgradeDict["luck"].level, 0);
    EXPECT_EQ(sh.music, -5.0f);
    EXPECT_EQ(sh.sfx, -10.0f);
    EXPECT_EQ(sh.voice, -10.0f);
    // The defaults must reach the mixer too, not only the fields.
    EXPECT_EQ(MixerDb("music"), -5.0f);
    EXPECT_EQ(MixerDb("sfx"), -10.0f);
    EXPECT_EQ(MixerDb("voice"), -10.0f);
    EXPECT_EQ(sh.highScore, 0);
    EXPECT_FALSE(sh.hardUnlocked);
    EXPECT_FALSE(sh.GameCompleted);
    EXPECT_EQ(sh.hudOpacity, 1.0f);
    // "hudType" was never stored: the layout is the settings screen's own default, stored
    // so that the readers without a default find it.
    EXPECT_EQ(sh.hudType, "buttons");

    const platform::SaveValues stats = OnDisk("Stats.es3");
    EXPECT_EQ(stats.at("graphics"), SaveValue(std::string("high")));
    EXPECT_EQ(stats.at("hudType"), SaveValue(std::string("buttons")));
    EXPECT_EQ(sh.graphics, "high");
    EXPECT_FALSE(dir.Exists("SaveData.es3"));  // loading never creates the save file
}

TEST_F(StateFixture, BetaBuildBanksItsSoulsEvenOnAFirstStart) {
    // The default setup is copied into base before it is replaced. Calling setup from inside its
    // own replacement would recurse without end.
    setup = [base = setup](StatsHolder& sh) {
        base(sh);
        sh.betaBuild = true;
    };
    EXPECT_EQ(OpenMenu().soulsBanked, 100000);
}

TEST_F(StateFixture, SaveWritesEveryKeyUnderItsExactNameTypeAndFile) {
    StatsHolder& sh = OpenMenu();
    // Values such as chapter 4 or hudOpacity 0.6 differ from the first-start defaults, so a key
    // that was not saved would show after the restart as well.
    sh.difficulty = "hard";
    sh.chapter = 4;
    sh.completed = true;
    sh.started = true;
    sh.showTutorial = false;
    sh.chapterDisplay = false;
    sh.soulsBanked = 1234;
    sh.lowestPrice = 150;
    sh.curse = 37;
    sh.GameCompleted = true;
    sh.weaponsDict["minigun"].level = 2;
    sh.weaponsDict["minigun"].equipped = true;
    sh.weaponsDict["minigun"].slot = 1;
    sh.upgradeDict["magnet"].level = 3;
    sh.music = -12.5f;
    sh.sfx = -20.0f;
    sh.voice = -1.0f;
    sh.graphics = "verylow";
    sh.hudType = "cinematic";
    sh.hudOpacity = 0.6f;
    sh.highScore = 98765;
    sh.hardUnlocked = true;
    sh.Save();

    const platform::SaveValues game = OnDisk("SaveData.es3");
    // The whole file is compared, so an extra key fails as surely as a missing one. A weapon's
    // keys are its name plus Level, Slot and Equipped, while an upgrade has only Level. Key and
    // field names can differ in case: the field curse is stored as "Curse".
    const platform::SaveValues expectedGame = {{"difficulty", std::string("hard")},
                                               {"chapter", 4},
                                               {"completed", true},
                                               {"started", true},
                                               {"showTutorial", false},
                                               {"chapterDisplay", false},
                                               {"soulsBanked", 1234},
                                               {"lowestPrice", 150},
                                               {"Curse", 37},
                                               {"standardLevel", 1},
                                               {"standardSlot", 0},
                                               {"standardEquipped", true},
                                               {"minigunLevel", 2},
                                               {"minigunSlot", 1},
                                               {"minigunEquipped", true},
                                               {"magnetLevel", 3},
                                               {"luckLevel", 0}};
    EXPECT_EQ(game, expectedGame);

    const platform::SaveValues settings = OnDisk("Stats.es3");
    // These keys stay out of the progress file. They go to Stats.es3 whichever save file is
    // current, as the purgatory test below shows for the high score.
    const platform::SaveValues expectedSettings = {{"music", -12.5f},
                                                   {"sfx", -20.0f},
                                                   {"voice", -1.0f},
                                                   {"graphics", std::string("verylow")},
                                                   {"hudType", std::string("cinematic")},
                                                   {"hudOpacity", 0.6f},
                                                   {"highScore", 98765},
                                                   {"hardUnlocked", true},
                                                   {"gameCompleted", true}};
    EXPECT_EQ(settings, expectedSettings);

    // The next run reads it all back.
    Restart();
    // The object behind sh went with the engine that Restart ended, so from here on only next may
    // be read.
    StatsHolder& next = OpenMenu();
    EXPECT_EQ(next.difficulty, "hard");
    EXPECT_EQ(next.chapter, 4);
    EXPECT_TRUE(next.completed);
    EXPECT_FALSE(next.showTutorial);
    EXPECT_EQ(next.soulsBanked, 1234);
    EXPECT_EQ(next.curse, 37);
    EXPECT_EQ(next.weaponsDict["minigun"].level, 2);
    EXPECT_EQ(next.weaponsDict["minigun"].slot, 1);
    EXPECT_EQ(next.upgradeDict["magnet"].level, 3);
    EXPECT_EQ(next.hudType, "cinematic");
    EXPECT_EQ(next.hudOpacity, 0.6f);
    EXPECT_TRUE(next.GameCompleted);
    EXPECT_EQ(next.highScore, 98765);
}

TEST_F(StateFixture, StoredOpacityOfZeroOrLessLoadsAsOne) {
    // Stored before the menu opens, so the very first load already meets the bad value.
    SaveStore::Save("hudOpacity", 0.0f, "Stats.es3");
    StatsHolder& sh = OpenMenu();
    EXPECT_EQ(sh.hudOpacity, 1.0f);

    // The field holds 0.3 when the last case loads, so the 1 there must come from the load and not
    // be left over.
    const std::pair<float, float> cases[] = {{-0.5f, 1.0f}, {0.3f, 0.3f}, {0.0f, 1.0f}};
    for (const auto& [stored, loaded] : cases) {
        SaveStore::Save("hudOpacity", stored, "Stats.es3");
        // LoadData is given the progress file, yet it reads the settings from Stats.es3 again as
        // well.
        sh.LoadData(sh.statsTag);
        EXPECT_EQ(sh.hudOpacity, loaded) << "stored " << stored;
    }
}

TEST_F(StateFixture, OnlyASettingOfExactlyMinusTwentyMutesItsChannel) {
    // One channel sits exactly on the muting value, one just above it at -19.9 and one at full
    // level.
    SaveStore::Save("music", -20.0f, "Stats.es3");
    SaveStore::Save("sfx", -19.9f, "Stats.es3");
    SaveStore::Save("voice", 0.0f, "Stats.es3");
    StatsHolder& sh = OpenMenu();

    // -200 dB is below the mixer's floor: the channel is silent.
    EXPECT_LE(MixerDb("music"), platform::AudioMixer::kSilentDb);
    EXPECT_EQ(mixer.gain(mixer.FindGroup("music")), 0.0f);
    EXPECT_EQ(MixerDb("sfx"), -19.9f);
    EXPECT_GT(mixer.gain(mixer.FindGroup("sfx")), 0.0f);
    EXPECT_EQ(MixerDb("voice"), 0.0f);
    EXPECT_EQ(sh.music, -20.0f);  // the setting itself stays at the slider's floor

    // Music leaves the muting value and voice takes it. A muted channel must come back to its own
    // setting, so the choice is made anew on each call.
    sh.music = -19.9f;
    sh.voice = -20.0f;
    sh.UpdateAudioSettings();
    EXPECT_EQ(MixerDb("music"), -19.9f);
    EXPECT_LE(MixerDb("voice"), platform::AudioMixer::kSilentDb);
}

TEST_F(StateFixture, AWeaponAndAnUpgradeWithOneNameShareTheSavedLevelAndTheUpgradeWins) {
    setup = [](StatsHolder& sh) {
        // Both entries named magnet have levels 0 to 4, so the 4 and the 2 below are valid for
        // either and no limit disturbs the result.
        sh.weaponRefs = {MakeWeapon("standard", 3), MakeWeapon("magnet", 5)};
        sh.upgrades = {MakeUpgrade("magnet", 4)};
    };
    StatsHolder& sh = OpenMenu();
    sh.weaponsDict["magnet"].level = 4;
    sh.upgradeDict["magnet"].level = 2;
    sh.Save();
    // There is one key for both. The weapon's 4 is lost because the upgrade's 2 is what stays in
    // the file.
    EXPECT_EQ(OnDisk("SaveData.es3").at("magnetLevel"), SaveValue(2));

    sh.LoadData(sh.statsTag);
    // Both read the same key on loading, so the weapon falls from level 4 to 2.
    EXPECT_EQ(sh.weaponsDict["magnet"].level, 2);
    EXPECT_EQ(sh.upgradeDict["magnet"].level, 2);
}

TEST_F(StateFixture, GetUpgradeStatReadsTheCurrentLevelAndNamesWhatIsMissing) {
    StatsHolder& sh = OpenMenu();
    sh.upgradeDict["magnet"].level = 2;
    // The second argument counts the values from 1, so at level 2 value 1 is 2.1.
    EXPECT_FLOAT_EQ(sh.GetUpgradeStat("magnet", 1), 2.1f);
    EXPECT_FLOAT_EQ(sh.GetUpgradeStat("magnet", 2), 2.2f);
    EXPECT_FLOAT_EQ(sh.GetUpgradeStat("magnet", 3), 2.3f);
    // A value number outside 1 to 3 quietly gives 0, whereas an unknown name or a level past the
    // table throws.
    for (int other : {0, 4, -1}) EXPECT_EQ(sh.GetUpgradeStat("magnet", other), 0.0f) << other;

    try {
        sh.GetUpgradeStat("magent", 1);
        ADD_FAILURE() << "an unknown upgrade was read";
    } catch (const platform::ContentError& e) {
        // The message must quote the name as it was asked for, so that a misspelling can be found.
        EXPECT_NE(std::string(e.what()).find("'magent'"), std::string::npos) << e.what();
    }
    sh.upgradeDict["luck"].level = 3;  // luck has levels 0 to 2
    try {
        sh.GetUpgradeStat("luck", 1);
        ADD_FAILURE() << "a level past the table was read";
    } catch (const platform::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("'luck'"), std::string::npos) << what;
        EXPECT_NE(what.find("level 3"), std::string::npos) << what;
    }
    // Looking up an unknown name throws; a std::map would add an empty entry instead.
    EXPECT_THROW(sh.weaponsDict["laser"], platform::ContentError);
}

TEST_F(StateFixture, SavedLevelsOutsideTheTablesAreBroughtIntoRange) {
    // Magnet ends at level 3 and no level lies below 0, so 9 becomes 3 and -2 becomes 0.
    SaveStore::Save("magnetLevel", 9, "SaveData.es3");
    SaveStore::Save("minigunLevel", -2, "SaveData.es3");
    // The capture starts before the menu opens because the warnings are logged during that first
    // load.
    platform::Debug::Capture log;
    StatsHolder& sh = OpenMenu();
    EXPECT_EQ(sh.upgradeDict["magnet"].level, 3);
    EXPECT_EQ(sh.weaponsDict["minigun"].level, 0);
    // The corrected level can be looked up: the first value of level 3 is 3.1. An uncorrected 9
    // would lie past the table.
    EXPECT_FLOAT_EQ(sh.GetUpgradeStat("magnet", 1), 3.1f);
    EXPECT_TRUE(log.Contains("'magnet'"));
    EXPECT_TRUE(log.Contains("'minigun'"));
}

TEST_F(StateFixture, NegativeSoulsOrHighScoreAreRefused) {
    // A negative count is replaced by 0, and the log names both the key and the refused number.
    SaveStore::Save("soulsBanked", -40, "SaveData.es3");
    SaveStore::Save("highScore", -1, "Stats.es3");
    platform::Debug::Capture log;
    StatsHolder& sh = OpenMenu();
    EXPECT_EQ(sh.soulsBanked, 0);
    EXPECT_EQ(sh.highScore, 0);
    EXPECT_TRUE(log.Contains("soulsBanked -40 refused"));
    EXPECT_TRUE(log.Contains("highScore -1 refused"));

    SaveStore::Save("soulsBanked", 0, "SaveData.es3");  // the lowest real count
    SaveStore::Save("highScore", 1000, "Stats.es3");
    sh.LoadData(sh.statsTag);
    EXPECT_EQ(sh.soulsBanked, 0);
    EXPECT_EQ(sh.highScore, 1000);
    // The two refusals from the first load are still in the log, so a count of 2 means that 0 and
    // 1000 were accepted without a message.
    EXPECT_EQ(log.Count("refused"), 2);
}

// An edited save, or a replay carrying one, may hold any value of the right type; each is
// played brought into the range the game works in, and said once, naming its key.
TEST_F(StateFixture, ValuesOutsideTheirRangeAreBroughtIntoItWithOneWarning) {
    struct Case {
        const char* key;
        const char* file;
        platform::SaveValue stored;
        std::string loaded;  // what the field holds afterwards
        bool reported;
    };
    const Case cases[] = {
        {"Curse", "SaveData.es3", 2147483647, "100", true},
        {"Curse", "SaveData.es3", -3, "0", true},
        {"Curse", "SaveData.es3", 100, "100", false},
        {"chapter", "SaveData.es3", 99, "6", true},
        {"chapter", "SaveData.es3", 0, "1", true},
        {"chapter", "SaveData.es3", 6, "6", false},
        {"difficulty", "SaveData.es3", std::string("nightmare"), "medium", true},
        {"difficulty", "SaveData.es3", std::string("Hard"), "medium", true},
        {"difficulty", "SaveData.es3", std::string("hard"), "hard", false},
        {"hudOpacity", "Stats.es3", 7.5f, "1.000000", true},
        {"hudOpacity", "Stats.es3", -0.5f, "1.000000", true},
        {"hudOpacity", "Stats.es3", 1.0f, "1.000000", false},
        {"music", "Stats.es3", 12.0f, "0.000000", true},
        {"sfx", "Stats.es3", -300.0f, "-20.000000", true},
        {"voice", "Stats.es3", 0.5f, "0.000000", true},
        {"voice", "Stats.es3", -20.0f, "-20.000000", false},
    };
    StatsHolder& sh = OpenMenu();
    const std::map<std::string, std::function<std::string()>> field = {
        {"Curse", [&sh] { return std::to_string(sh.curse); }},
        {"chapter", [&sh] { return std::to_string(sh.chapter); }},
        {"difficulty", [&sh] { return sh.difficulty; }},
        {"hudOpacity", [&sh] { return std::to_string(sh.hudOpacity); }},
        {"music", [&sh] { return std::to_string(sh.music); }},
        {"sfx", [&sh] { return std::to_string(sh.sfx); }},
        {"voice", [&sh] { return std::to_string(sh.voice); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.loaded);
        platform::SaveFileStore::current()->Store(c.file, c.key, c.stored);
        platform::Debug::Capture log;
        sh.LoadData(sh.statsTag);
        EXPECT_EQ(field.at(c.key)(), c.loaded);
        EXPECT_EQ(log.entries().size(), c.reported ? 1u : 0u);
        if (c.reported) EXPECT_TRUE(log.Contains(std::string("': ") + c.key + " ")) << c.key;
        SaveStore::DeleteFile(c.file);
    }
}

TEST_F(StateFixture, PurgatorySaveKeepsOnlyTheTutorialFlag) {
    // Souls already in the purgatory file, so the reload below can be seen to read that file.
    SaveStore::Save("soulsBanked", 55, "Arcade.es3");
    StatsHolder& sh = OpenMenu();
    sh.Arcade = true;
    // Setting the flag does not change the file by itself; after Reload statsTag names the
    // purgatory file.
    sh.Reload();
    EXPECT_EQ(sh.statsTag, "Arcade.es3");
    EXPECT_EQ(sh.soulsBanked, 55);
    sh.soulsBanked = 900;
    sh.upgradeDict["luck"].level = 2;
    sh.showTutorial = false;
    sh.highScore = 4000;
    sh.Save();

    const platform::SaveValues arcade = OnDisk("Arcade.es3");
    // The file is compared whole: even the 55 souls stored earlier are gone, so saving replaces
    // the old contents and does not merely add the flag.
    EXPECT_EQ(arcade, (platform::SaveValues{{"showTutorial", false}}));
    EXPECT_EQ(OnDisk("Stats.es3").at("highScore"), SaveValue(4000));
    EXPECT_FALSE(dir.Exists("SaveData.es3"));

    // The next purgatory run starts from the defaults with the tutorial flag remembered.
    sh.Reload();
    // The 900 souls and the luck level lived only in memory, and reloading drops them.
    EXPECT_EQ(sh.soulsBanked, 0);
    EXPECT_EQ(sh.upgradeDict["luck"].level, 0);
    EXPECT_FALSE(sh.showTutorial);
}

TEST_F(StateFixture, DeleteSaveWithAnotherSlotCurrentLeavesThatSlotAndReloadsIt) {
    // The two files hold different chapters, so the one that was loaded can be told apart.
    SaveStore::Save("chapter", 5, "SaveData.es3");
    SaveStore::Save("chapter", 3, "Slot2.es3");
    SaveStore::Save("soulsBanked", 640, "Slot2.es3");
    StatsHolder& sh = OpenMenu();
    // Only the name changes here and nothing is loaded. The values in memory match neither file,
    // so the 3 and 640 below can only come from Slot2.es3.
    sh.statsTag = "Slot2.es3";
    sh.chapter = 4;  // in memory only
    sh.soulsBanked = 1;

    // Removes the story file although another slot is current, then loads the current slot again.
    sh.DeleteSave();
    EXPECT_EQ(sh.statsTag, "Slot2.es3");
    EXPECT_EQ(sh.chapter, 3);
    EXPECT_EQ(sh.soulsBanked, 640);
    EXPECT_FALSE(dir.Exists("SaveData.es3"));
    // The slot's file still holds just its two keys, so the values in memory were not written over
    // it.
    EXPECT_EQ(OnDisk("Slot2.es3"), (platform::SaveValues{{"chapter", 3}, {"soulsBanked", 640}}));

    // With the story file current, every value comes back as its default.
    sh.statsTag = "SaveData.es3";
    // Writes the story file again with chapter 3 and 640 souls. The delete then has a file to
    // remove, and the defaults afterwards prove that it did.
    sh.SaveData(sh.statsTag);
    sh.DeleteSave();
    EXPECT_EQ(sh.chapter, 1);
    EXPECT_EQ(sh.soulsBanked, 0);
}

TEST_F(StateFixture, TheMainMenuLoadedAgainKeepsTheLiveStateUntouched) {
    StatsHolder& first = OpenMenu();
    fx->Frames(1);
    first.soulsBanked = 777;  // unsaved changes of a run
    first.chapter = 4;
    first.music = -3.0f;
    first.UpdateAudioSettings();

    fx->engine().LoadSceneNow("Section1");
    fx->Frames(2);
    // Section1 makes no StatsHolder, so this is the object that outlived the menu scene.
    ASSERT_EQ(StatsHolder::instance.get(), &first);

    fx->engine().LoadSceneNow("MainMenu");
    fx->Frames(2);
    // The menu's scene function adds another StatsHolder on this load. After two frames only the
    // first may be left, with its unsaved values intact.
    EXPECT_EQ(StatsHolder::instance.get(), &first);
    EXPECT_EQ(platform::FindObjectsOfType<StatsHolder>().size(), 1u);
    EXPECT_EQ(first.soulsBanked, 777);
    EXPECT_EQ(first.chapter, 4);
    EXPECT_EQ(MixerDb("music"), -3.0f);  // the copy did not apply its own settings
    // The object lives in the engine's persistent scene and not in the menu that created it, so
    // loading a scene does not remove it.
    EXPECT_EQ(&first.gameObject().scene(), &fx->engine().persistentScene());
}

TEST_F(StateFixture, PauseResumeAndQuitEachSaveTheState) {
    const std::pair<const char*, std::function<void(platform::Engine&)>> moments[] = {
        {"pause", [](platform::Engine& e) { e.ApplicationPause(true); }},
        {"resume", [](platform::Engine& e) { e.ApplicationPause(false); }},
        {"quit", [](platform::Engine& e) { e.ApplicationQuit(); }},
    };
    StatsHolder& sh = OpenMenu();
    fx->Frames(1);
    int souls = 10;
    for (const auto& [name, moment] : moments) {
        // The count is new each time, 11, 12 and 13, so a value left in the file by an earlier
        // moment cannot pass the check.
        sh.soulsBanked = ++souls;
        // Nothing here calls Save; the engine's message alone must lead to it.
        moment(fx->engine());
        EXPECT_EQ(OnDisk("SaveData.es3").at("soulsBanked"), SaveValue(souls)) << name;
    }
}

TEST_F(StateFixture, ATableWithARepeatedNameStopsCreation) {
    setup = [](StatsHolder& sh) {
        // The names are equal but the level counts differ, so the name alone is what counts as a
        // repeat.
        sh.weaponRefs = {MakeWeapon("standard", 2), MakeWeapon("standard", 3)};
    };
    try {
        OpenMenu();
        ADD_FAILURE() << "a repeated weapon name was accepted";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'standard'"), std::string::npos) << e.what();
    }
}

TEST_F(StateFixture, WithoutTablesOfItsOwnTheStateTakesTheShippedOnes) {
    // The path is static and shared with the other tests, so the old one is kept and put back once
    // the menu has loaded.
    const std::string saved = platform::Application::assetsPath;
    platform::Application::assetsPath = SOUL_SOURCE_ASSETS;
    // An empty setup leaves both tables empty, which is what makes the state load the shipped
    // ones.
    setup = [](StatsHolder&) {};
    StatsHolder& sh = OpenMenu();
    platform::Application::assetsPath = saved;

    EXPECT_EQ(sh.weaponRefs.size(), DesignerTables::WeaponTypes().size());
    EXPECT_EQ(sh.weaponsDict["standard"].level, 1);
    EXPECT_TRUE(sh.weaponsDict["standard"].equipped);
    for (const std::string& name : DesignerTables::RequiredUpgrades()) {
        EXPECT_EQ(sh.upgradeDict[name].level, 0) << name;
        // At level 0 each required upgrade must already have an entry to read, since a missing
        // name or level would throw.
        EXPECT_NO_THROW(sh.GetUpgradeStat(name, 1)) << name;
    }
}
}  // namespace
}  // namespace soul::test
