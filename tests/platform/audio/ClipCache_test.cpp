/*
 * Checks that rendered clips are stored on disk, keyed by a JSON table, and read back in place of
 * a new render. The fixture gives each test its own folder and wraps the cache's fetch in a
 * callback that counts renders. That counter is the main evidence: unchanged means the file was
 * used, one higher means it was missing, rejected or could not be stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/ClipCache.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

/// A fresh cache folder for one test, removed after it; the cache is off again afterwards.
class ClipCacheTest : public ::testing::Test {
  protected:
    ClipCacheTest() {
        // The test's name is part of the path, so two tests do not share a folder. Leftovers of an
        // earlier run are deleted before the cache is pointed at it.
        dir = fs::temp_directory_path() /
              ("soul-clip-cache-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        ClipCache::SetFolder(dir.string());
    }
    ~ClipCacheTest() override {
        // The folder setting is static and outlives the fixture, so it is cleared before the
        // directory goes away.
        ClipCache::SetFolder("");
        fs::remove_all(dir);
    }

    /// Renders a two-clip "sound" and counts how often it had to.
    ClipCache::Clips Fetch(const nlohmann::json& table) {
        // The callback runs when the cache cannot answer. Its first clip depends on the table's
        // level, so the samples show which table they were made for, and the two clips differ in
        // channels and rate.
        return ClipCache::Fetch(table, [&] {
            ++renders;
            const float base = table.value("level", 0.5f);
            return ClipCache::Clips{AudioClip::Create("Laser", {base, -base, 0.25f}, 1, 22050),
                                    AudioClip::Create("Coin", {0.1f, 0.2f, 0.3f, 0.4f}, 2, 44100)};
        });
    }
    fs::path FileOf(const nlohmann::json& table) const {
        return dir / ClipCache::BuildFolderName() / ClipCache::FileName(table);
    }

    fs::path dir;
    int renders = 0;
};

TEST_F(ClipCacheTest, ASecondFetchReadsWhatTheFirstRendered) {
    const nlohmann::json table{{"level", 0.75f}};
    const ClipCache::Clips first = Fetch(table);
    const ClipCache::Clips second = Fetch(table);
    EXPECT_EQ(renders, 1);
    ASSERT_EQ(second.size(), 2u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i]->name(), first[i]->name());
        EXPECT_EQ(second[i]->channels(), first[i]->channels());
        EXPECT_EQ(second[i]->frequency(), first[i]->frequency());
        // Samples are compared exactly, so the stored form must keep floats without loss.
        EXPECT_EQ(second[i]->data(), first[i]->data());
    }
    // Another table is another file.
    Fetch(nlohmann::json{{"level", 0.5f}});
    EXPECT_EQ(renders, 2);
}

TEST_F(ClipCacheTest, FilesOfOtherBuildsAreClearedWhenThisOneWrites) {
    // Both folders exist before the first write. Storing a clip removes the one named like a build
    // folder and must leave the unrelated one alone.
    const fs::path old = dir / "v0123456789abcdef";
    fs::create_directories(old);
    std::ofstream(old / "0000000000000001.clips") << "stale";
    const fs::path keep = dir / "saves-not-ours";
    fs::create_directories(keep);
    Fetch(nlohmann::json{{"level", 0.6f}});
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(keep));
    EXPECT_TRUE(fs::exists(FileOf(nlohmann::json{{"level", 0.6f}})));
}

TEST_F(ClipCacheTest, DamagedOrForeignFilesAreRenderedAgainAndReplaced) {
    const nlohmann::json table{{"level", 0.25f}};
    Fetch(table);
    const fs::path file = FileOf(table);
    ASSERT_TRUE(fs::exists(file));
    const auto size = fs::file_size(file);

    struct Damage {
        const char* what;
        void (*apply)(const fs::path&, uintmax_t);
    };
    const Damage cases[] = {
        {"a flipped byte",
         [](const fs::path& f, uintmax_t n) {
             // Overwrites one byte in the middle and keeps the length, so the size alone cannot
             // reveal this damage.
             std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
             s.seekp(static_cast<std::streamoff>(n / 2));
             s.put('\x7f');
         }},
        {"cut short", [](const fs::path& f, uintmax_t n) { fs::resize_file(f, n - 9); }},
        {"empty", [](const fs::path& f, uintmax_t) { fs::resize_file(f, 0); }},
        {"not a cache file",
         [](const fs::path& f, uintmax_t) { std::ofstream(f, std::ios::trunc) << "hello"; }},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.what);
        // Each round starts from a whole file, because the fetch in the round before replaced the
        // damaged one. The size taken at the start therefore still fits.
        d.apply(file, size);
        const int before = renders;
        const ClipCache::Clips clips = Fetch(table);
        EXPECT_EQ(renders, before + 1);
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_FLOAT_EQ(clips[0]->data()[0], 0.25f);
        Fetch(table);  // rewritten whole
        EXPECT_EQ(renders, before + 1);
    }
}

TEST_F(ClipCacheTest, OffWithoutAFolderAndUnwritableFoldersOnlyCostTime) {
    ClipCache::SetFolder("");
    const nlohmann::json table{{"level", 0.1f}};
    Fetch(table);
    Fetch(table);
    EXPECT_EQ(renders, 2);
    // Setting a folder does not create it, and nothing was written while the cache was off.
    EXPECT_FALSE(fs::exists(dir));

    // A file where the folder should be: nothing can be stored, every fetch still answers.
    std::ofstream(dir.string()) << "in the way";
    ClipCache::SetFolder(dir.string());
    EXPECT_EQ(Fetch(table).size(), 2u);
    EXPECT_EQ(Fetch(table).size(), 2u);
    // Two renders with the cache off plus two with the path blocked.
    EXPECT_EQ(renders, 4);
    fs::remove(dir);
}

}  // namespace
