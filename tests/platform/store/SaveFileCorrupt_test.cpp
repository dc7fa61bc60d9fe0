#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/store/FaultyFileSystem.h"
#include "platform/store/SaveFileCodec.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/TempFolder.h"

using platform::SaveFileStore;
using platform::SaveStore;
using soul::test::FaultyFileSystem;
using soul::test::TempFolder;

namespace {

// A file from before files carried a check; it must keep loading.
const std::string kGood = "{\"version\":1,\"values\":{\n\"a\":{\"type\":\"int\",\"value\":7}\n}}\n";

// Generation(1) holds 1001 and 2001. For the small numbers used here each value keeps four digits,
// so the values of two generations take up the same room when their halves are joined.
std::string Generation(int n) {
    return platform::SaveFileCodec::Encode({{"a", 1000 + n}, {"b", 2000 + n}});
}

// What a torn write can leave: the first page of one save, the rest of another.
std::string Torn() {
    const std::string older = Generation(1), newer = Generation(2);
    return newer.substr(0, newer.size() / 2) + older.substr(older.size() / 2);
}

std::string OneByteChanged() {
    std::string bytes = Generation(1);
    // 1001 turns into 9001, still a proper int, so the contents look fine and only the check can
    // tell.
    bytes[bytes.find("1001")] = '9';
    return bytes;
}

// The value goes in as raw JSON, so a string has to bring its own quotes. Version 1 needs no
// check, which leaves the type or the value as the reason for refusal.
std::string Entry(const std::string& type, const std::string& value) {
    return "{\"version\":1,\"values\":{\"a\":{\"type\":\"" + type + "\",\"value\":" + value + "}}}";
}

struct Corrupt {
    const char* name;
    std::string bytes;
};

// Mirrored by the fuzzer's seed corpus (fuzz/corpus/).
std::vector<Corrupt> CorruptFiles() {
    // Some cases sit just past a limit. 3000000000 exceeds the int maximum of 2147483647, 1e39
    // exceeds the float maximum of about 3.4e38, and 1e400 is too large even for a double. The
    // nine levels are three objects around six lists. The 10 MB case is spaces before good
    // contents, so its size is what gets it refused.
    return {
        {"empty", ""},
        {"zero-filled", std::string(4096, '\0')},
        {"truncated", kGood.substr(0, kGood.size() / 2)},
        {"not an object", "[1,2,3]"},
        {"bare value", "{\"version\":1,\"values\":{\"a\":5}}"},
        {"extra key", "{\"version\":1,\"values\":{},\"more\":0}"},
        {"other version", "{\"version\":2,\"values\":{}}"},
        {"int holds a string", Entry("int", "\"3\"")},
        {"int holds a fraction", Entry("int", "1.5")},
        {"int past 32 bits", Entry("int", "3000000000")},
        {"int past 64 bits", Entry("int", "99999999999999999999")},
        {"bool holds a number", Entry("bool", "1")},
        {"string holds a list", Entry("string", "[\"x\"]")},
        {"unknown type", Entry("double", "1")},
        {"1e400", Entry("float", "1e400")},
        {"float past float range", Entry("float", "1e39")},
        {"nested 9 levels", Entry("string", "[[[[[[\"x\"]]]]]]")},
        {"nested 100000 levels", std::string(100000, '[') + std::string(100000, ']')},
        {"invalid UTF-8", Entry("string", "\"\xFF\xFE\"")},
        {"10 MB", std::string(10 * 1024 * 1024, ' ') + kGood},
        {"torn between two saves", Torn()},
        {"one byte changed", OneByteChanged()},
        {"check missing", "{\"version\":2,\"values\":{}}"},
        {"check reformatted", "{\"version\":2, \"crc32\":\"68942ade\",\"values\":{\n\n}}\n"},
    };
}

TEST(SaveFileCorrupt, ADamagedFileIsMovedAsideReportedOnceAndReadsAsMissing) {
    for (const Corrupt& c : CorruptFiles()) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.Write("Stats.es3", c.bytes);
        platform::Debug::Capture log;
        SaveFileStore store(dir.path());

        // Two queries in a row but a single report: once the file has been moved aside, the second
        // one must not complain again.
        EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), 42);
        EXPECT_FALSE(SaveStore::KeyExists("a", "Stats.es3"));
        EXPECT_EQ(log.Count("damaged"), 1);
        const std::vector<std::string> aside = dir.Files("Stats.es3.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of contents.
        EXPECT_TRUE(dir.Read(aside[0]) == c.bytes);  // kept for a bug report, byte for byte
        EXPECT_FALSE(dir.Exists("Stats.es3"));

        // The game goes on with defaults and its next save makes a good file.
        SaveStore::Save("a", 1, "Stats.es3");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(log.Count("damaged"), 1);
        // A second store has nothing in memory, so the value it finds must have reached the disk.
        SaveFileStore reader(dir.path());
        EXPECT_EQ(std::get<int>(*reader.Find("Stats.es3", "a")), 1);
    }
}

TEST(SaveFileCorrupt, ADamagedFileFallsBackToItsBackup) {
    for (const Corrupt& c : CorruptFiles()) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.Write("Stats.es3", c.bytes);
        dir.Write("Stats.es3.bak", kGood);
        platform::Debug::Capture log;
        {
            SaveFileStore store(dir.path());
            // 7 can only come from the backup, as 42 is the default.
            EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), 7);
            EXPECT_EQ(dir.Files("Stats.es3.corrupt-").size(), 1u);
        }  // the store puts the good copy back as the file itself, now with its check
        // Nothing called Flush, so the file read here was written when the store was destroyed.
        platform::SaveValues back;
        std::string why;
        ASSERT_TRUE(platform::SaveFileCodec::Decode(dir.Read("Stats.es3"), back, why)) << why;
        EXPECT_EQ(back, (platform::SaveValues{{"a", 7}}));
        // The backup has no check field, so finding one proves that the values were encoded anew
        // and the backup was not just copied over.
        EXPECT_NE(dir.Read("Stats.es3").find("\"crc32\""), std::string::npos);
    }
}

TEST(SaveFileCorrupt, BothCopiesDamagedReadAsMissing) {
    TempFolder dir;
    dir.Write("Stats.es3", "{");
    dir.Write("Stats.es3.bak", "}");
    platform::Debug::Capture log;
    SaveFileStore store(dir.path());
    EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), 42);
    // Each copy is moved aside under its own name and reported separately, which makes two
    // reports.
    EXPECT_EQ(dir.Files("Stats.es3.corrupt-").size(), 1u);
    EXPECT_EQ(dir.Files("Stats.es3.bak.corrupt-").size(), 1u);
    EXPECT_EQ(log.Count("damaged"), 2);
}

TEST(SaveFileCorrupt, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    TempFolder dir;
    platform::Debug::Capture log;
    for (const char* bytes : {"first", "second", "third"}) {
        dir.Write("Stats.es3", bytes);
        // A new store each round, because it has to meet the new damaged file as a fresh run
        // would.
        SaveFileStore store(dir.path());
        EXPECT_FALSE(SaveStore::KeyExists("a", "Stats.es3"));
    }
    std::vector<std::string> contents;
    for (const std::string& name : dir.Files("Stats.es3.corrupt-"))
        contents.push_back(dir.Read(name));
    // The names of the files moved aside promise no order, so only the set of contents is
    // compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(SaveFileCorrupt, SomethingOtherThanAFileIsMovedAside) {
    TempFolder dir;
    // A folder under the save file's name can neither be read as a file nor be replaced by
    // renaming a file over it.
    std::filesystem::create_directory(dir / "Stats.es3");
    platform::Debug::Capture log;
    SaveFileStore store(dir.path());
    EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), 42);
    SaveStore::Save("a", 1, "Stats.es3");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(dir.Files("Stats.es3.corrupt-").size(), 1u);
}

// A read that fails says nothing about the file: a good save read again keeps its progress.
TEST(SaveFileCorrupt, AReadThatFailsOnceIsReadAgain) {
    for (const int error : {EIO, EMFILE, ENFILE, ENOMEM, EINTR}) {
        SCOPED_TRACE(error);
        TempFolder dir;
        dir.Write("SaveData.es3", platform::SaveFileCodec::Encode({{"soulsBanked", 12345}}));
        auto faults = std::make_shared<FaultyFileSystem::Faults>();
        faults->armed[FaultyFileSystem::Op::Read] = error;
        faults->times[FaultyFileSystem::Op::Read] = 1;
        platform::Debug::Capture log;
        {
            SaveFileStore store(dir.path(), std::make_unique<FaultyFileSystem>(faults));
            EXPECT_EQ(SaveStore::Load("soulsBanked", 0, "SaveData.es3"), 12345);
            SaveStore::Save("chapter", 2, "SaveData.es3");
            EXPECT_TRUE(store.Flush());
            EXPECT_EQ(store.notice(), "");
        }
        EXPECT_EQ(dir.Files(), (std::vector<std::string>{"SaveData.es3", "SaveData.es3.bak"}));
        SaveFileStore reader(dir.path());
        EXPECT_EQ(std::get<int>(*reader.Find("SaveData.es3", "soulsBanked")), 12345);
        EXPECT_EQ(std::get<int>(*reader.Find("SaveData.es3", "chapter")), 2);
    }
}

// A file that still cannot be read may hold good progress: the run goes on from memory,
// nothing touches the file, and the next start reads it again.
TEST(SaveFileCorrupt, AFileThatStaysUnreadableIsLeftAloneAndReadAgainAtTheNextStart) {
    TempFolder dir;
    const std::string good = platform::SaveFileCodec::Encode({{"soulsBanked", 12345}});
    dir.Write("SaveData.es3", good);
    auto faults = std::make_shared<FaultyFileSystem::Faults>();
    faults->unreadable["SaveData.es3"] = EIO;
    platform::Debug::Capture log;
    {
        SaveFileStore store(dir.path(), std::make_unique<FaultyFileSystem>(faults));
        EXPECT_EQ(SaveStore::Load("soulsBanked", 0, "SaveData.es3"), 0);
        EXPECT_NE(store.notice().find("'SaveData.es3' could not be read"), std::string::npos);
        SaveStore::Save("soulsBanked", 40, "SaveData.es3");
        EXPECT_EQ(SaveStore::Load("soulsBanked", 0, "SaveData.es3"), 40);  // played from memory
        EXPECT_FALSE(store.Flush());
        SaveStore::DeleteFile("SaveData.es3");
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.pending());
        SaveStore::Save("b", 1, "Other.es3");  // other files are written as ever
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(dir.Exists("Other.es3"));
    }
    EXPECT_EQ(dir.Read("SaveData.es3"), good);
    EXPECT_EQ(dir.Files("SaveData.es3"), std::vector<std::string>{"SaveData.es3"});
    EXPECT_EQ(log.Count("is not written in this run"), 1);  // the player is told once
    EXPECT_EQ(log.Count("not written:"), 0);                // and not per attempt

    SaveFileStore next(dir.path());
    EXPECT_EQ(std::get<int>(*next.Find("SaveData.es3", "soulsBanked")), 12345);
}

// A file this user may not read (mode 000; as root the run drops to another user): the run
// plays from its backup, writes neither, and once the file can be read again it is used.
TEST(SaveFileCorrupt, AFileThisUserMayNotReadIsPlayedFromItsBackupAndKept) {
    TempFolder dir;
    const std::string locked = platform::SaveFileCodec::Encode({{"a", 1}, {"souls", 900}});
    dir.Write("Stats.es3", locked);
    dir.Write("Stats.es3.bak", kGood);
    ASSERT_EQ(chmod((dir / "Stats.es3").c_str(), 0), 0);
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        platform::Debug::Capture log;
        SaveFileStore store(dir.path());
        if (SaveStore::Load("a", 42, "Stats.es3") != 7) _exit(11);  // from the backup
        SaveStore::Save("a", 8, "Stats.es3");
        if (store.Flush()) _exit(12);
        SaveStore::Save("a", 9, "Stats.es3");
        if (store.Flush()) _exit(13);
        _exit(log.Count("cannot be read") == 1 ? 0 : 14);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(dir.Files("Stats.es3"), (std::vector<std::string>{"Stats.es3", "Stats.es3.bak"}));
    EXPECT_EQ(dir.Read("Stats.es3.bak"), kGood);
    ASSERT_EQ(chmod((dir / "Stats.es3").c_str(), 0644), 0);
    EXPECT_EQ(dir.Read("Stats.es3"), locked);
    SaveFileStore reader(dir.path());
    EXPECT_EQ(std::get<int>(*reader.Find("Stats.es3", "souls")), 900);
}

// Whatever the move aside says, the damaged bytes are kept before their name is reused.
TEST(SaveFileCorrupt, ADamagedFileThatCannotBeMovedAsideIsKeptBeforeItsNameIsReused) {
    struct Case {
        const char* name;
        bool backupDamaged;  // else the file itself is, and its backup good
        int moveFailures;    // 0: every move fails
    };
    const Case cases[] = {
        {"the file, a move fails once", false, 1},
        {"the file, no move works", false, 0},
        {"its only copy, the backup, a move fails once", true, 1},
        {"its only copy, the backup, no move works", true, 0},
    };
    const std::string damaged = Torn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.Write("Stats.es3.bak", c.backupDamaged ? damaged : kGood);
        if (!c.backupDamaged) dir.Write("Stats.es3", damaged);
        auto faults = std::make_shared<FaultyFileSystem::Faults>();
        faults->armed[FaultyFileSystem::Op::Move] = EIO;
        if (c.moveFailures > 0) faults->times[FaultyFileSystem::Op::Move] = c.moveFailures;
        platform::Debug::Capture log;
        {
            SaveFileStore store(dir.path(), std::make_unique<FaultyFileSystem>(faults));
            EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), c.backupDamaged ? 42 : 7);
            for (int a = 8; a <= 10; ++a) {
                SaveStore::Save("a", a, "Stats.es3");
                ASSERT_TRUE(store.Flush());
            }
        }
        std::vector<std::string> kept;
        for (const std::string& name : dir.Files()) {
            if (name.find(".corrupt-") != std::string::npos) kept.push_back(dir.Read(name));
        }
        EXPECT_EQ(kept, std::vector<std::string>{damaged});
        SaveFileStore reader(dir.path());
        EXPECT_EQ(std::get<int>(*reader.Find("Stats.es3", "a")), 10);
    }
}

// The good older backup must outlive a file that loads with a value of the wrong type.
TEST(SaveFileCorrupt, AValueOfAnotherTypeMakesTheFileDamagedAndItsBackupIsUsed) {
    TempFolder dir;
    // The check in this file is valid, as Encode wrote it. The trouble shows only when highScore,
    // stored as a string, is loaded as an int.
    const std::string lying =
        platform::SaveFileCodec::Encode({{"highScore", std::string("1000")}, {"music", -3.0f}});
    const std::string older =
        platform::SaveFileCodec::Encode({{"highScore", 1000}, {"music", -5.0f}});
    dir.Write("Stats.es3", lying);
    dir.Write("Stats.es3.bak", older);
    platform::Debug::Capture log;
    {
        SaveFileStore store(dir.path());
        // Saved before the bad value is discovered, so the store has to carry it over when it
        // switches to the backup.
        SaveStore::Save("hudType", "ambi", "Stats.es3");
        EXPECT_EQ(SaveStore::Load("highScore", 0, "Stats.es3"), 1000);
        // The damaged file has a proper float here, -3. Getting -5 shows that the whole file is
        // given up, not just the bad key.
        EXPECT_EQ(SaveStore::Load("music", 0.0f, "Stats.es3"), -5.0f);   // the backup's
        EXPECT_EQ(SaveStore::Load("hudType", "", "Stats.es3"), "ambi");  // stored since: kept
        EXPECT_EQ(SaveStore::Load("newKey", 5, "Stats.es3"), 5);         // missing: its default
        EXPECT_EQ(log.Count("damaged"), 1);
        SaveStore::Save("music", -4.0f, "Stats.es3");
        ASSERT_TRUE(store.Flush());
    }
    // A normal write would have turned the previous file into the backup; here the good backup has
    // to stay as it was.
    EXPECT_EQ(dir.Read("Stats.es3.bak"), older);
    const std::vector<std::string> aside = dir.Files("Stats.es3.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(dir.Read(aside[0]), lying);

    // Without a good backup the file's other values stay; a load without default still throws.
    dir.Write("Arcade.es3",
              platform::SaveFileCodec::Encode({{"chapter", 2.5f}, {"started", true}}));
    SaveFileStore store(dir.path());
    EXPECT_THROW(SaveStore::Load<int>("chapter", "Arcade.es3"), platform::SaveKeyMissing);
    // The default is false, so true proves that the value was taken from the file.
    EXPECT_TRUE(SaveStore::Load("started", false, "Arcade.es3"));
    EXPECT_EQ(dir.Files("Arcade.es3.corrupt-").size(), 1u);

    // The game's own value read as another type is its mistake, not the file's: only reported.
    dir.Write("Slot.es3", platform::SaveFileCodec::Encode({{"chapter", 2}}));
    SaveStore::Save("curse", 3, "Slot.es3");
    EXPECT_EQ(SaveStore::Load("curse", 0.0f, "Slot.es3"), 0.0f);
    EXPECT_TRUE(log.Contains("key 'curse' is stored as int but read as float"));
    EXPECT_EQ(dir.Files("Slot.es3"), std::vector<std::string>{"Slot.es3"});
}

}  // namespace
