/*
 * Checks typed saving and loading through the static SaveStore calls, which work on the
 * SaveFileStore that the fixture creates on a fresh folder. A saved value can be read back at once
 * but stays in memory until Flush writes it, so a test that cares about the disk calls Restart,
 * which flushes and swaps in a new store. The tests cover defaults and type mismatches, exact
 * round trips, backups and deletion, and values, keys and file names that must be refused. The
 * refusals are observed through captured log entries.
 */
#include "platform/store/SaveStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/TempFolder.h"

using platform::SaveFileStore;
using platform::SaveKeyMissing;
using platform::SaveStore;
using soul::test::TempFolder;
using namespace std::string_literals;

namespace {

// A store on a fresh folder, current for the SaveStore calls.
struct StoreTest : ::testing::Test {
    // Declared before the store so that it is destroyed after it: the folder still exists while
    // the store shuts down.
    TempFolder dir;
    std::unique_ptr<SaveFileStore> store = std::make_unique<SaveFileStore>(dir.path());

    // Writes everything and reads it back through a new store, as the next run would.
    void Restart() {
        ASSERT_TRUE(SaveStore::Flush());
        // The old store is destroyed before the new one opens the folder. A plain assignment would
        // build the new store first, with both alive for a moment.
        store.reset();
        store = std::make_unique<SaveFileStore>(dir.path());
    }
};

// The type of the default selects the type that is looked up, so a key counts as found only if it
// was saved under that same type.
TEST_F(StoreTest, LoadWithDefaultGivesTheDefaultForMissingFileKeyOrOtherType) {
    SaveStore::Save("chapter", 4, "Stats.es3");
    SaveStore::Save("name", "ship"s, "Stats.es3");
    Restart();

    // Missing file.
    EXPECT_EQ(SaveStore::Load("chapter", 1, "None.es3"), 1);
    EXPECT_FALSE(SaveStore::KeyExists("chapter", "None.es3"));
    // Missing key, and keys are case-sensitive.
    EXPECT_EQ(SaveStore::Load("Chapter", 1, "Stats.es3"), 1);
    EXPECT_FALSE(SaveStore::KeyExists("Chapter", "Stats.es3"));
    // Stored under another type: the file counts as damaged (no backup here), and every
    // other type reads its default.
    EXPECT_EQ(SaveStore::Load("chapter", 4.5f, "Stats.es3"), 4.5f);
    EXPECT_EQ(SaveStore::Load("chapter", true, "Stats.es3"), true);
    // A string literal as default asks for a std::string, so an int stored under the key gives the
    // default here too.
    EXPECT_EQ(SaveStore::Load("chapter", "medium", "Stats.es3"), "medium");
    EXPECT_EQ(SaveStore::Load("name", 7, "Stats.es3"), 7);
    // The stored type itself.
    EXPECT_EQ(SaveStore::Load("chapter", 1, "Stats.es3"), 4);
    EXPECT_EQ(SaveStore::Load("name", "x", "Stats.es3"), "ship");
    // Loading a missing file does not create it.
    EXPECT_FALSE(dir.Exists("None.es3"));
}

TEST_F(StoreTest, LoadWithoutDefaultThrowsNamingFileAndKey) {
    SaveStore::Save("graphics", "high", "Stats.es3");
    struct Case {
        std::string key, file;
    };
    // The first case has the file but not the key, the second has the key's name but not the file.
    // Both must end in the same exception type.
    for (const Case& c : {Case{"hudType", "Stats.es3"}, Case{"graphics", "Missing.es3"}}) {
        try {
            SaveStore::Load<std::string>(c.key, c.file);
            ADD_FAILURE() << "no throw for " << c.key << " in " << c.file;
        } catch (const SaveKeyMissing& e) {
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.key(), c.key);
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos);
        }
    }
    // The key exists but holds a string, so asking for a float counts as missing. The failed load
    // leaves the string readable.
    EXPECT_THROW(SaveStore::Load<float>("graphics", "Stats.es3"), SaveKeyMissing);
    EXPECT_EQ(SaveStore::Load<std::string>("graphics", "Stats.es3"), "high");
}

// The numbers are equal, so only the stored type can tell them apart. Each key is read once as its
// own type and once as the other, with a default of -1 that shows when the lookup missed.
TEST_F(StoreTest, IntAndFloatStayDistinctAcrossARestart) {
    SaveStore::Save("i", 3, "A.es3");
    SaveStore::Save("f", 3.0f, "A.es3");
    Restart();
    EXPECT_EQ(SaveStore::Load("i", 0, "A.es3"), 3);
    EXPECT_EQ(SaveStore::Load("i", -1.0f, "A.es3"), -1.0f);
    EXPECT_EQ(SaveStore::Load("f", 0.0f, "A.es3"), 3.0f);
    EXPECT_EQ(SaveStore::Load("f", -1, "A.es3"), -1);
}

TEST_F(StoreTest, ExtremeNumbersAndStringsRoundTrip) {
    const int ints[] = {0, 1, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // Includes values that a careless text format would lose: the sign of -0.0, the smallest
    // denormal, and 16777217, which is 2^24 + 1 and already rounds to 16777216 as a float.
    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -5.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            16777217.0f};
    // The s suffix on the string with a nul keeps its full length; a plain literal would be cut at
    // the nul when converted. The last string is long enough to outgrow any small fixed buffer.
    const std::string strings[] = {"",
                                   "medium",
                                   "h\xC3\xA9llo \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8E\xAE",
                                   "quote \" backslash \\ tab \t newline \n",
                                   "nul\0inside"s,
                                   std::string(100000, 'x')};
    for (size_t i = 0; i < std::size(ints); ++i)
        SaveStore::Save("i" + std::to_string(i), ints[i], "N");
    for (size_t i = 0; i < std::size(floats); ++i)
        SaveStore::Save("f" + std::to_string(i), floats[i], "N");
    for (size_t i = 0; i < std::size(strings); ++i)
        SaveStore::Save("s" + std::to_string(i), strings[i], "N");
    SaveStore::Save("t", true, "N");
    SaveStore::Save("u", false, "N");
    SaveStore::Save("\xC3\xA9\xC3\xA9", 1, "N");  // a non-ASCII key
    Restart();

    // Loads without a default, so a lost key throws. With a default of 0, losing ints[0] would go
    // unnoticed.
    for (size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(SaveStore::Load<int>("i" + std::to_string(i), "N"), ints[i]);
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float back = SaveStore::Load<float>("f" + std::to_string(i), "N");
        // Compares the bits, because 0.0f == -0.0f would let a lost sign pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(SaveStore::Load<std::string>("s" + std::to_string(i), "N"), strings[i]);
    }
    // The defaults are the opposite of the stored values, so a missing key fails the check.
    EXPECT_TRUE(SaveStore::Load("t", false, "N"));
    EXPECT_FALSE(SaveStore::Load("u", true, "N"));
    EXPECT_EQ(SaveStore::Load("\xC3\xA9\xC3\xA9", 0, "N"), 1);
}

TEST_F(StoreTest, FloatsAreWrittenAsTheirShortestDecimal) {
    SaveStore::Save("music", -5.0f, "Stats.es3");
    SaveStore::Save("hudOpacity", 0.1f, "Stats.es3");
    ASSERT_TRUE(SaveStore::Flush());
    const std::string text = dir.Read("Stats.es3");
    // The closing brace is part of the search, so 0.1 must end there: 0.100000001 would not match.
    // The -5.0 below shows that a whole number keeps its fraction.
    EXPECT_NE(text.find("\"value\":0.1}"), std::string::npos) << text;
    EXPECT_NE(text.find("\"value\":-5.0}"), std::string::npos) << text;
}

TEST_F(StoreTest, SaveIsVisibleAtOnceAndReachesDiskOnFlush) {
    SaveStore::Save("chapter", 2, "SaveData.es3");
    SaveStore::Save("chapter", 3, "SaveData.es3");
    EXPECT_EQ(SaveStore::Load("chapter", 1, "SaveData.es3"), 3);
    EXPECT_TRUE(SaveStore::KeyExists("chapter", "SaveData.es3"));
    // Two saves have been made by now, yet no file exists: only Flush writes.
    EXPECT_FALSE(dir.Exists("SaveData.es3"));
    EXPECT_TRUE(store->pending());

    ASSERT_TRUE(SaveStore::Flush());
    EXPECT_FALSE(store->pending());
    // A second store shares no memory with the first, so the 3 it finds must come from the file.
    // std::get<int> also throws if the value came back as another type.
    SaveFileStore reader(dir.path());
    EXPECT_EQ(std::get<int>(*reader.Find("SaveData.es3", "chapter")), 3);
}

TEST_F(StoreTest, DeleteForgetsTheFileAndItsBackup) {
    platform::Debug::Capture log;
    SaveStore::DeleteFile("Never.es3");  // missing: no error
    EXPECT_TRUE(SaveStore::Flush());
    EXPECT_TRUE(log.entries().empty());

    // It takes two flushes to get a backup: the first creates the file, and the second replaces it
    // and leaves a .bak beside it.
    SaveStore::Save("chapter", 2, "SaveData.es3");
    ASSERT_TRUE(SaveStore::Flush());
    SaveStore::Save("chapter", 3, "SaveData.es3");
    ASSERT_TRUE(SaveStore::Flush());
    ASSERT_TRUE(dir.Exists("SaveData.es3.bak"));

    SaveStore::DeleteFile("SaveData.es3");
    EXPECT_FALSE(SaveStore::KeyExists("chapter", "SaveData.es3"));
    EXPECT_EQ(SaveStore::Load("chapter", 1, "SaveData.es3"), 1);
    ASSERT_TRUE(SaveStore::Flush());
    // The prefix also matches SaveData.es3.bak, so an empty list means that both the file and its
    // backup are gone.
    EXPECT_EQ(dir.Files("SaveData"), std::vector<std::string>{});
    Restart();
    EXPECT_EQ(SaveStore::Load("chapter", 1, "SaveData.es3"), 1);
}

TEST_F(StoreTest, DeleteThenSaveInOneFrameKeepsOnlyTheNewKeys) {
    SaveStore::Save("chapter", 5, "Arcade.es3");
    SaveStore::Save("showTutorial", true, "Arcade.es3");
    ASSERT_TRUE(SaveStore::Flush());

    // Delete and save happen with no flush between them, so the store must remember the deletion
    // and not just merge the new key into the file on disk.
    SaveStore::DeleteFile("Arcade.es3");
    SaveStore::Save("showTutorial", false, "Arcade.es3");
    ASSERT_TRUE(SaveStore::Flush());
    // The deleted values must not survive, not even as the backup.
    EXPECT_EQ(dir.Files("Arcade"), std::vector<std::string>{"Arcade.es3"});
    Restart();
    // The key chapter was saved only before the deletion, so finding it after the restart would
    // mean old contents were carried over.
    EXPECT_FALSE(SaveStore::KeyExists("chapter", "Arcade.es3"));
    EXPECT_FALSE(SaveStore::Load("showTutorial", true, "Arcade.es3"));
}

TEST_F(StoreTest, RefusedValuesAreReportedAndTheOldValueKept) {
    SaveStore::Save("music", -5.0f, "Stats.es3");
    SaveStore::Save("difficulty", "hard", "Stats.es3");
    // Starts after the two good saves, so the count below covers only the refused ones.
    platform::Debug::Capture log;
    const float refused[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    for (float f : refused) SaveStore::Save("music", f, "Stats.es3");
    // These strings are not valid UTF-8: a byte that cannot occur, a two-byte form of a one-byte
    // character, an encoded surrogate, and a three-byte character that lacks its last byte.
    SaveStore::Save("difficulty", "bad \xFF byte"s, "Stats.es3");
    SaveStore::Save("difficulty", "overlong \xC0\xAF"s, "Stats.es3");
    SaveStore::Save("difficulty", "surrogate \xED\xA0\x80"s, "Stats.es3");
    SaveStore::Save("difficulty", "cut \xE6\x97"s, "Stats.es3");
    SaveStore::Save("key \xFF", 1, "Stats.es3");
    // One entry per refused call: three floats, four strings and one key.
    EXPECT_EQ(log.entries().size(), 8u);
    EXPECT_EQ(SaveStore::Load("music", 0.0f, "Stats.es3"), -5.0f);
    EXPECT_EQ(SaveStore::Load("difficulty", "", "Stats.es3"), "hard");
    // The old values must also be what gets written, so they are checked again from disk.
    Restart();
    EXPECT_EQ(SaveStore::Load("music", 0.0f, "Stats.es3"), -5.0f);
    EXPECT_EQ(SaveStore::Load("difficulty", "", "Stats.es3"), "hard");
}

TEST_F(StoreTest, BadFileNamesAreRefused) {
    // Besides path parts, control characters, broken UTF-8 and excessive length, the list has
    // names that end like the store's own side files, such as .bak and .tmp, and the name of the
    // lock file. A save under one of those could collide with them.
    const std::string names[] = {"",
                                 "a/b",
                                 "/etc/passwd",
                                 "..",
                                 ".",
                                 "../Stats.es3",
                                 "a\\b",
                                 "line\nbreak",
                                 "tab\t",
                                 "nul\0x"s,
                                 "bad \xFF",
                                 "Stats.es3.bak",
                                 "Stats.es3.tmp",
                                 "Stats.es3.corrupt-1",
                                 "Stats.es3.unreadable-1",
                                 "soul-arcade.lock",
                                 std::string(300, 'n')};
    for (const std::string& name : names) {
        // A new capture for each name keeps the counts apart. The five calls below use the same
        // name and must leave one message between them.
        platform::Debug::Capture log;
        SaveStore::Save("k", 1, name);
        EXPECT_FALSE(SaveStore::KeyExists("k", name)) << name;
        EXPECT_EQ(SaveStore::Load("k", 7, name), 7) << name;
        EXPECT_THROW(SaveStore::Load<int>("k", name), SaveKeyMissing) << name;
        SaveStore::DeleteFile(name);
        EXPECT_EQ(log.Count("refused"), 1) << name;  // once per name, not per call
    }
    // Refused saves leave nothing behind that would make a flush fail or create a file.
    EXPECT_TRUE(SaveStore::Flush());
    EXPECT_EQ(dir.Files(), std::vector<std::string>{});
    // This is where ../Stats.es3 would have landed: beside the temporary folder, out of reach of
    // the listing above.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "Stats.es3"));

    // Dots inside a name and non-ASCII letters are allowed. The reason for a refusal comes back in
    // why and is printed if a check fails.
    for (const std::string ok : {"Stats.es3", "SaveData2.es3", "a.b.c", "\xC3\xA9t\xC3\xA9"}) {
        std::string why;
        EXPECT_TRUE(SaveFileStore::IsValidFileName(ok, why)) << ok << ": " << why;
    }
}

TEST_F(StoreTest, AFileNeverGrowsPastTheLoadLimit) {
    platform::Debug::Capture log;
    // One such value is 614400 bytes and fits into 1 MiB (1048576). Two make 1228800 and do not.
    const std::string big(600 * 1024, 'x');
    SaveStore::Save("a", big, "Big.es3");
    SaveStore::Save("b", big, "Big.es3");  // would make it unreadable: refused
    EXPECT_TRUE(log.Contains("1 MiB"));
    EXPECT_FALSE(SaveStore::KeyExists("b", "Big.es3"));
    SaveStore::Save("a", "small", "Big.es3");  // replacing a value frees its room
    // The same save that was refused before now fits, because the size is judged by the current
    // contents: five letters plus 614400 bytes and some overhead.
    SaveStore::Save("b", big, "Big.es3");
    Restart();
    EXPECT_EQ(SaveStore::Load("a", "", "Big.es3"), "small");
    EXPECT_EQ(SaveStore::Load("b", "", "Big.es3").size(), big.size());
}

}  // namespace
