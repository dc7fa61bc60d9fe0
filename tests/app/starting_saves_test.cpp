/*
 * Carries saved values through a whole round trip: Capture turns the save files into replay
 * settings, ReplayFile encodes and decodes them, and Read followed by Restore puts them into
 * another folder. SaveStore is called statically, so StartSaveStore has to choose the folder
 * before any value is saved or loaded. Read checks the settings and gives a reason when it refuses
 * them; Restore is called only after Read succeeded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartingSaves.h"
#include "platform/input/ReplayFile.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

// The saves a recorded run started from, carried in its replay and put back to play it.
namespace soul::test {
namespace {

using namespace platform;

TEST(StartingSaves, WhatARunStartedFromComesBackExactlyThroughTheReplayFile) {
    TempFolder recorded, checked;
    // Declared outside the block so that the captured values outlive the first fixture, which is
    // gone before the second one is built.
    StartingSaves::Settings settings;
    {
        SceneFixture fx;
        StartSaveStore(fx.engine(), recorded.path());
        SaveStore::Save("highScore", 1250, StatsHolder::kSettingsFile);
        // 0.1f has no exact binary form, so the exact comparison at the end fails if the text form
        // drops digits.
        SaveStore::Save("hudOpacity", 0.1f, StatsHolder::kSettingsFile);
        SaveStore::Save("hudType", "ambi", StatsHolder::kSettingsFile);
        SaveStore::Save("showTutorial", false, StatsHolder::kArcadeFile);
        SaveStore::Save("Curse", -3, StatsHolder::kStoryFile);
        // The space, percent sign, quotes and line break would be misread in the replay's text if
        // names and values were not escaped.
        SaveStore::Save("odd name", "a 100% \"odd\"\nvalue", StatsHolder::kStoryFile);
        settings = StartingSaves::Capture();
    }
    Replay replay{"1.0", "ArcadeMode", 5, settings, {}, 0};
    std::string why;
    // The version given here equals the one in the replay; a recording from another version is
    // refused.
    const std::optional<Replay> back = ReplayFile::Decode(ReplayFile::Encode(replay), "1.0", why);
    ASSERT_TRUE(back) << why;

    SceneFixture fx;
    StartSaveStore(fx.engine(), checked.path());
    // What the checking folder held before is replaced, not merged.
    SaveStore::Save("highScore", 99999, StatsHolder::kSettingsFile);
    // The recorded start has no chapter, so only a real replacement removes this key. Overwriting
    // matching keys would be enough for highScore but would leave chapter at 4.
    SaveStore::Save("chapter", 4, StatsHolder::kStoryFile);
    StartingSaves saves;
    ASSERT_TRUE(saves.Read(back->settings, why)) << why;
    saves.Restore();
    // Each default differs from the expected value, so a key that was lost cannot pass as
    // restored.
    EXPECT_EQ(SaveStore::Load("highScore", 0, StatsHolder::kSettingsFile), 1250);
    EXPECT_EQ(SaveStore::Load("hudOpacity", 0.0f, StatsHolder::kSettingsFile), 0.1f);
    EXPECT_EQ(SaveStore::Load("hudType", "", StatsHolder::kSettingsFile), "ambi");
    EXPECT_FALSE(SaveStore::Load("showTutorial", true, StatsHolder::kArcadeFile));
    EXPECT_EQ(SaveStore::Load("Curse", 0, StatsHolder::kStoryFile), -3);
    EXPECT_EQ(SaveStore::Load("odd name", "", StatsHolder::kStoryFile), "a 100% \"odd\"\nvalue");
    EXPECT_FALSE(SaveStore::KeyExists("chapter", StatsHolder::kStoryFile));
}

TEST(StartingSaves, AnOlderReplayWithoutThemLeavesTheFolderAsItIs) {
    TempFolder dir;
    SceneFixture fx;
    StartSaveStore(fx.engine(), dir.path());
    SaveStore::Save("highScore", 7, StatsHolder::kSettingsFile);
    StartingSaves saves;
    std::string why;
    // With no "save:" entry Read still succeeds, and Restore then has nothing to replace, so the 7
    // stays.
    ASSERT_TRUE(saves.Read({{"difficulty", "easy"}}, why)) << why;
    saves.Restore();
    EXPECT_EQ(SaveStore::Load("highScore", 0, StatsHolder::kSettingsFile), 7);
}

TEST(StartingSaves, AMalformedOrForeignSavedStartRefusesTheReplay) {
    struct Case {
        const char* name;
        StartingSaves::Settings settings;
    };
    // A "save:" entry names a file and how many values follow, each keyed by file and name with a
    // type letter before the value. For example, "save:Stats.es3" of "2" followed by the single
    // value "i:1" is one short and is refused.
    const Case cases[] = {
        {"a file of its own choosing", {{"save:../../etc/passwd", "0"}}},
        {"a file the game does not start from", {{"save:Leaderboards.json", "0"}}},
        {"fewer values than announced", {{"save:Stats.es3", "2"}, {"Stats.es3:a", "i:1"}}},
        {"a value of another file", {{"save:Stats.es3", "1"}, {"Arcade.es3:a", "i:1"}}},
        {"an unknown type", {{"save:Stats.es3", "1"}, {"Stats.es3:a", "q:1"}}},
        {"a number that is not one", {{"save:Stats.es3", "1"}, {"Stats.es3:a", "i:12x"}}},
        {"a bool that is not one", {{"save:Stats.es3", "1"}, {"Stats.es3:a", "b:yes"}}},
        {"a broken escape", {{"save:Stats.es3", "1"}, {"Stats.es3:a", "s:%G1"}}},
        {"an escape cut short", {{"save:Stats.es3", "1"}, {"Stats.es3:a", "s:ab%4"}}},
        {"a count that is not one", {{"save:Stats.es3", "-1"}}},
    };
    for (const Case& c : cases) {
        StartingSaves saves;
        std::string why;
        EXPECT_FALSE(saves.Read(c.settings, why)) << c.name;
        EXPECT_NE(why.find("saved start"), std::string::npos) << c.name << ": " << why;
    }
}

}  // namespace
}  // namespace soul::test
