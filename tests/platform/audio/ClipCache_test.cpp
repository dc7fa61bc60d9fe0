#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/ClipCache.h"
#include "platform/core/CacheFile.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SmallDisk.h"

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

/// One clip as a cache file stores it, free to be impossible.
struct RawClip {
    std::string name;
    int32_t channels = 1;
    int32_t frequency = 44100;
    std::vector<float> samples;
};

/// A cache file of `clips` under `key` with a valid checksum, as a careful forger makes it.
std::string Crafted(uint64_t key, const std::vector<RawClip>& clips) {
    std::string out = "SACLIPS1";
    auto put = [&out](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    put(&key, sizeof key);
    const auto count = static_cast<uint32_t>(clips.size());
    put(&count, sizeof count);
    for (const RawClip& c : clips) {
        const auto length = static_cast<uint32_t>(c.name.size());
        const auto samples = static_cast<uint64_t>(c.samples.size());
        put(&length, sizeof length);
        put(c.name.data(), c.name.size());
        put(&c.channels, sizeof c.channels);
        put(&c.frequency, sizeof c.frequency);
        put(&samples, sizeof samples);
        put(c.samples.data(), c.samples.size() * sizeof(float));
    }
    const uint64_t sum = CacheChecksum(out.data(), out.size());
    put(&sum, sizeof sum);
    return out;
}

// Whatever sits at a cache file's name, the clips are rendered again: something that is no
// file (a folder, a fifo that would block a reader), a file too large to be one, a link, and
// files whose checksum is right but whose inside is impossible.
TEST_F(ClipCacheTest, AnythingButAWholeCacheFileIsAMissThatRendersAgain) {
    const nlohmann::json table{{"level", 0.5f}};
    Fetch(table);
    const fs::path file = FileOf(table);
    std::string good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    uint64_t key = 0;
    std::memcpy(&key, good.data() + 8, sizeof key);
    const std::vector<float> mono = {0.5f, -0.5f, 0.25f};
    const std::vector<float> stereo = {0.1f, 0.2f, 0.3f, 0.4f};
    auto crafted = [&](std::vector<RawClip> clips) {
        return [key, clips](const fs::path& f) {
            std::ofstream(f, std::ios::binary) << Crafted(key, clips);
        };
    };
    // The crafter itself is checked: its file of the real clips is a hit.
    crafted({{"Laser", 1, 22050, mono}, {"Coin", 2, 44100, stereo}})(file);
    const int beforeHit = renders;
    Fetch(table);
    ASSERT_EQ(renders, beforeHit);

    const fs::path elsewhere = dir / "elsewhere.clips";
    struct Plant {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const Plant plants[] = {
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }},
        {"a fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
        {"a 64 GiB sparse file",
         [](const fs::path& f) {
             std::ofstream(f, std::ios::binary) << "SACLIPS1";
             fs::resize_file(f, uintmax_t{64} << 30);
         }},
        {"a link to a good file",
         [&](const fs::path& f) {
             std::ofstream(elsewhere, std::ios::binary) << good;
             fs::create_symlink(elsewhere, f);
         }},
        {"a stereo clip of an odd sample count",
         crafted({{"Laser", 1, 22050, mono}, {"Coin", 2, 44100, mono}})},
        {"an empty clip", crafted({{"Laser", 1, 22050, {}}, {"Coin", 2, 44100, stereo}})},
        {"no clips", crafted({})},
        {"a clip without a name", crafted({{"", 1, 22050, mono}, {"Coin", 2, 44100, stereo}})},
        {"a name with a control byte",
         crafted({{"La\nser", 1, 22050, mono}, {"Coin", 2, 44100, stereo}})},
        {"two clips of one name", crafted({{"Coin", 1, 22050, mono}, {"Coin", 2, 44100, stereo}})},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        fs::remove_all(file);
        p.make(file);
        const int before = renders;
        ClipCache::Clips clips;
        EXPECT_NO_THROW(clips = Fetch(table));
        EXPECT_EQ(renders, before + 1);
        ASSERT_EQ(clips.size(), 2u);
        EXPECT_EQ(clips[1]->name(), "Coin");
        EXPECT_EQ(clips[1]->data(), stereo);
    }
    std::ifstream in(elsewhere, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              good);
}

// On a nearly full disk the cache writes nothing, so the saves beside it keep their room.
TEST_F(ClipCacheTest, ANearlyFullDiskGetsNoCacheFiles) {
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    const int code = soul::test::WithSmallDisk(disk, "16m", [&] {
        ClipCache::SetFolder((disk / "cache").string());
        const nlohmann::json table{{"level", 0.3f}};
        Fetch(table);
        Fetch(table);
        if (renders != 2) return 1;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(disk, ec)) {
            if (e.is_regular_file()) return 2;
        }
        platform::SaveFileStore store(disk.string());
        if (!store.Store("Stats.es3", "a", 1) || !store.Flush()) return 3;
        return 0;
    });
    EXPECT_EQ(code, 0);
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
