/*
 * Checks the way from named clips in memory to WAV files on disk, along with the library and clip
 * class it builds on. The export tests fill the shared library, run ExportSounds into a temporary
 * folder, then read the files back as raw bytes and compare header fields and samples through
 * small little-endian readers. The remaining tests cover file name cleaning, lookup of missing
 * clips and clip length without touching the disk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioTestSupport.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Errors.h"

namespace soul::test {
namespace {

namespace fs = std::filesystem;
using platform::AudioClip;
using platform::AudioClipLibrary;

// WAV stores numbers lowest byte first. The top byte is cast to unsigned before the shift, since a
// value of 128 or more would not fit a signed int. The caller must make sure that at + 3 is inside
// the buffer.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<uint8_t>& b, size_t at) {
    return std::string(reinterpret_cast<const char*>(&b[at]), 4);
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector, which
// the size check in the export test then catches.
std::vector<uint8_t> ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class ClipExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The library is shared by the whole process, so clips left by another test would be
        // exported too and spoil the counts. It is cleared before and after.
        AudioClipLibrary::shared().Clear();
        dir_ = fs::temp_directory_path() /
               ("soul-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
    }
    void TearDown() override {
        AudioClipLibrary::shared().Clear();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(ClipExportTest, WritesEveryClipAsAValidWav) {
    auto& lib = AudioClipLibrary::shared();
    // The samples include 2.0 and -0.5 to exercise clamping and rounding, checked at the end of
    // the test.
    lib.Add(AudioClip("shoot", {0.0f, 1.0f, -1.0f, 2.0f, -0.5f}, 1, 48000));
    lib.Add(AudioClip("music/stem 1", {0.25f, -0.25f, 0.5f, -0.5f}, 2, 44100));
    lib.Add(AudioClip("..", {0.1f}, 1, 22050));
    lib.Add(AudioClip("music_stem_1", {0.0f}, 1, 48000));  // sanitizes like the stem above

    const platform::SoundExport r = platform::ExportSounds((dir_ / "nested").string());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.written, 4);

    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "nested")) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    // The second clip with the same cleaned name gets the suffix -2. It sorts first because '-'
    // comes before '.' in ASCII. The table below shows that the stereo stem, added earlier, keeps
    // the plain name.
    EXPECT_EQ(names, (std::vector<std::string>{"__.wav", "music_stem_1-2.wav", "music_stem_1.wav",
                                               "shoot.wav"}));

    struct Case {
        std::string file;
        uint16_t channels;
        uint32_t rate;
        uint32_t samples;
    };
    for (const Case& c : {Case{"shoot.wav", 1, 48000, 5}, Case{"music_stem_1.wav", 2, 44100, 4},
                          Case{"__.wav", 1, 22050, 1}}) {
        SCOPED_TRACE(c.file);
        const auto b = ReadFile(dir_ / "nested" / c.file);
        // A 44-byte header plus two bytes per sample: shoot has 5 samples, so 54 bytes, and its
        // RIFF size field holds 46. Samples are counted over all channels, so the stereo stem's 4
        // are two frames.
        ASSERT_EQ(b.size(), 44u + 2u * c.samples);
        EXPECT_EQ(Tag(b, 0), "RIFF");
        EXPECT_EQ(Le32(b, 4), b.size() - 8);
        EXPECT_EQ(Tag(b, 8), "WAVE");
        EXPECT_EQ(Tag(b, 12), "fmt ");
        EXPECT_EQ(Le32(b, 16), 16u);
        EXPECT_EQ(Le16(b, 20), 1u);  // PCM
        EXPECT_EQ(Le16(b, 22), c.channels);
        EXPECT_EQ(Le32(b, 24), c.rate);
        // Bytes per second: 44100 * 2 channels * 2 bytes = 176400 for the stem.
        EXPECT_EQ(Le32(b, 28), c.rate * c.channels * 2u);
        EXPECT_EQ(Le16(b, 32), c.channels * 2u);
        EXPECT_EQ(Le16(b, 34), 16u);
        EXPECT_EQ(Tag(b, 36), "data");
        EXPECT_EQ(Le32(b, 40), 2u * c.samples);
    }
    // Samples: rounded, and out-of-range values clamped rather than wrapped.
    const auto shoot = ReadFile(dir_ / "nested" / "shoot.wav");
    // The scale is 32767 on both sides, so -1 becomes -32767. 2.0 is clamped to 1 first, and -0.5
    // gives -16383.5, which rounds away from zero.
    const std::vector<int16_t> want{0, 32767, -32767, 32767, -16384};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(static_cast<int16_t>(Le16(shoot, 44 + 2 * i)), want[i]) << i;
    }
}

TEST_F(ClipExportTest, ReportsAFolderItCannotCreate) {
    fs::create_directories(dir_);
    // A regular file stands where a parent folder is needed, so creating the path must fail. The
    // error has to name the path.
    std::ofstream(dir_ / "file") << "x";
    AudioClipLibrary::shared().Add(AudioClip("a", {0.0f}, 1, 48000));
    const platform::SoundExport r = platform::ExportSounds((dir_ / "file" / "sub").string());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.written, 0);
    EXPECT_NE(r.error.find("file"), std::string::npos) << r.error;
}

TEST(WavFileTest, SafeFileNamesNeverLeaveTheFolder) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Separators, colons and dots each become one underscore: "../../" turns into six. An empty
    // name falls back to "clip", so a file always has a name.
    for (const Case c :
         {Case{"boss_hit-2", "boss_hit-2"}, Case{"../../etc/passwd", "______etc_passwd"},
          Case{"a\\b:c", "a_b_c"}, Case{"", "clip"}, Case{".", "_"}}) {
        EXPECT_EQ(platform::WavFile::SafeFileName(c.in), c.out) << c.in;
    }
}

TEST(AudioClipLibraryTest, LooksUpByNameAndNamesEveryMissingOne) {
    AudioClipLibrary lib;
    lib.Add(AudioClip("shoot", {0.0f, 0.5f}, 1, 48000));
    // Adding under a taken name replaces the clip, so the size stays 1 and Get returns the newer
    // one.
    auto replaced = lib.Add(AudioClip("shoot", {0.0f}, 1, 48000));
    EXPECT_EQ(lib.size(), 1u);
    EXPECT_EQ(lib.Get("shoot"), replaced);
    EXPECT_EQ(lib.Find("boom"), nullptr);
    EXPECT_THROW(lib.Get("boom"), platform::ContentError);
    try {
        // RequireAll gathers the missing names before throwing, so one error lists both boom and
        // zap and leaves out the clip that exists.
        lib.RequireAll({"shoot", "boom", "zap"});
        FAIL() << "expected a content error";
    } catch (const platform::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("'boom'"), std::string::npos) << what;
        EXPECT_NE(what.find("'zap'"), std::string::npos) << what;
        EXPECT_EQ(what.find("'shoot'"), std::string::npos) << what;
    }
}

TEST(AudioClipTest, LengthComesFromFramesAndRate) {
    // 48000 floats over 2 channels make 24000 frames, and at 48000 Hz that is 0.5 s. samples()
    // counts frames, not single floats.
    const AudioClip stereo("s", std::vector<float>(2 * 24000), 2, 48000);
    EXPECT_EQ(stereo.samples(), 24000);
    EXPECT_FLOAT_EQ(stereo.length(), 0.5f);
}

}  // namespace
}  // namespace soul::test
