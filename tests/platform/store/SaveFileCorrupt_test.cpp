#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/TempFolder.h"

using platform::SaveFileStore;
using platform::SaveStore;
using soul::test::TempFolder;

namespace {

const std::string kGood = "{\"version\":1,\"values\":{\n\"a\":{\"type\":\"int\",\"value\":7}\n}}\n";

std::string Entry(const std::string& type, const std::string& value) {
    return "{\"version\":1,\"values\":{\"a\":{\"type\":\"" + type + "\",\"value\":" + value + "}}}";
}

struct Corrupt {
    const char* name;
    std::string bytes;
};

// Mirrored by the fuzzer's seed corpus (fuzz/corpus/).
std::vector<Corrupt> CorruptFiles() {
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
    };
}

TEST(SaveFileCorrupt, ADamagedFileIsMovedAsideReportedOnceAndReadsAsMissing) {
    for (const Corrupt& c : CorruptFiles()) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.Write("Stats.es3", c.bytes);
        platform::Debug::Capture log;
        SaveFileStore store(dir.path());

        EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), 42);
        EXPECT_FALSE(SaveStore::KeyExists("a", "Stats.es3"));
        EXPECT_EQ(log.Count("damaged"), 1);
        const std::vector<std::string> aside = dir.Files("Stats.es3.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(dir.Read(aside[0]) == c.bytes);  // kept for a bug report, byte for byte
        EXPECT_FALSE(dir.Exists("Stats.es3"));

        // The game goes on with defaults and its next save makes a good file.
        SaveStore::Save("a", 1, "Stats.es3");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(log.Count("damaged"), 1);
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
            EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), 7);
            EXPECT_EQ(dir.Files("Stats.es3.corrupt-").size(), 1u);
        }  // the store puts the good copy back as the file itself
        EXPECT_EQ(dir.Read("Stats.es3"), kGood);
    }
}

TEST(SaveFileCorrupt, BothCopiesDamagedReadAsMissing) {
    TempFolder dir;
    dir.Write("Stats.es3", "{");
    dir.Write("Stats.es3.bak", "}");
    platform::Debug::Capture log;
    SaveFileStore store(dir.path());
    EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), 42);
    EXPECT_EQ(dir.Files("Stats.es3.corrupt-").size(), 1u);
    EXPECT_EQ(dir.Files("Stats.es3.bak.corrupt-").size(), 1u);
    EXPECT_EQ(log.Count("damaged"), 2);
}

TEST(SaveFileCorrupt, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    TempFolder dir;
    platform::Debug::Capture log;
    for (const char* bytes : {"first", "second", "third"}) {
        dir.Write("Stats.es3", bytes);
        SaveFileStore store(dir.path());
        EXPECT_FALSE(SaveStore::KeyExists("a", "Stats.es3"));
    }
    std::vector<std::string> contents;
    for (const std::string& name : dir.Files("Stats.es3.corrupt-"))
        contents.push_back(dir.Read(name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(SaveFileCorrupt, SomethingOtherThanAFileIsMovedAside) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "Stats.es3");
    platform::Debug::Capture log;
    SaveFileStore store(dir.path());
    EXPECT_EQ(SaveStore::Load("a", 42, "Stats.es3"), 42);
    SaveStore::Save("a", 1, "Stats.es3");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(dir.Files("Stats.es3.corrupt-").size(), 1u);
}

}  // namespace
