#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/ReplayFile.h"
#include "platform/store/FaultyFileSystem.h"
#include "platform/store/SmallDisk.h"
#include "platform/store/TempFolder.h"

namespace platform {
namespace {

using Type = InputEvent::Type;

// Built afresh on each call with the same values, so a decoded run can be compared with a new
// Sample().
Replay Sample() {
    Replay r;
    r.version = "1.2.3";
    r.scene = "Section1";
    // The largest unsigned 64-bit value, which would be lost in a signed integer or a double.
    r.seed = 18446744073709551615ull;
    r.settings = {{"difficulty", "easy"}};
    const float frame = 1.0f / 60.0f;
    // Frames 3, 4, 5, 20 and 49 are changed below, which leaves quiet runs at 0-2, 6-19 and 21-48
    // for the encoder to fold.
    for (int i = 0; i < 50; ++i) r.frames.push_back({frame, {}});
    r.frames[3].events = {{Type::TouchDown, 1, {640.25f, 360.5f}},
                          {Type::KeyEvent, 0, {}, Key::Escape, true}};
    r.frames[4].events = {{Type::TouchMove, 1, {-3.0f, 1e6f}}, {Type::Button, 2, {}, Key::None, 1}};
    r.frames[5].dt = 0.1f;  // a stall, then the usual time again
    r.frames[20].events = {{Type::TouchUp, 1, {1.0f, 2.0f}},
                           {Type::TouchCancel, 7},
                           {Type::MouseMove, 0, {5.5f, 6.5f}},
                           {Type::ReleaseAll}};
    // A frame that took no time is valid and must come back as it was.
    r.frames.back().dt = 0.0f;
    r.hash = 0x0123456789abcdefull;
    return r;
}

TEST(ReplayFile, EncodedReplayDecodesToTheSameRunBitForBit) {
    const Replay r = Sample();
    const std::string text = ReplayFile::Encode(r);
    std::string why;
    const auto back = ReplayFile::Decode(text, "1.2.3", why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, r);
    // Quiet frames are folded into runs, so a quiet minute stays a few lines.
    EXPECT_LT(text.size(), 600u);
}

TEST(ReplayFile, DamagedOrForeignFilesAreRefusedWithTheirReason) {
    const std::string good = ReplayFile::Encode(Sample());
    // Swaps the first match of `from` in a copy of the good text. If the format changes and the
    // pattern is gone, the expectation names it before replace throws on the npos position.
    auto edited = [&good](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    // `reason` is only a part of the expected message, so the wording around it can change.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The reasons also fix the order of the checks. "replay 2" must be reported as format 2
    // although its check no longer matches, so the format is judged first. The edited seed becomes
    // 28446744073709551615, too big for 64 bits, yet the check is blamed, so it comes before the
    // values.
    const Case cases[] = {
        {"empty", "", "not a replay file"},
        {"other file", "{\"score\": 3}\n", "not a replay file"},
        {"cut in its frames", good.substr(0, good.size() / 2), "cut short"},
        {"cut before the last newline", good.substr(0, good.size() - 1), "cut short"},
        {"check line lost", good.substr(0, good.rfind("check ")), "cut short"},
        {"a frame time edited", edited("3dcccccd", "3dccccce"), "damaged or was edited"},
        {"an event edited", edited(" 0:1:", " 0:2:"), "damaged or was edited"},
        {"the seed edited", edited("seed 1", "seed 2"), "damaged or was edited"},
        {"a newer format", edited("replay 1", "replay 2"), "format 2"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ReplayFile::Decode(c.text, "1.2.3", why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(ReplayFile::Decode(good, "1.2.4", why));
    EXPECT_EQ(why, "the replay was recorded by version 1.2.3; this is version 1.2.4");
}

TEST(ReplayFile, ImpossibleContentUnderAGoodCheckIsRefusedNotTrusted) {
    // The writer checks nothing, so these files carry a good check: every value is still
    // checked on the way in.
    Replay tooMany = Sample();
    // One event past the limit, the smallest count that must be refused.
    tooMany.frames.front().events.assign(ReplayFile::kMaxEventsPerFrame + 1, InputEvent{});
    Replay badButton = Sample();
    badButton.frames[2].events = {{Type::Button, 9, {}, Key::None, true}};
    Replay badTime = Sample();
    badTime.frames[1].dt = -1.0f;
    // Finite, but no window can wait it out and real-time sums built on it overflow.
    Replay hugeTime = Sample();
    hugeTime.frames[1].dt = 1.3e27f;
    // The version is echoed back when it differs, so control bytes in it never reach a terminal.
    Replay controlVersion = Sample();
    controlVersion.version = "1.2\x1b[2J";
    const std::pair<Replay, const char*> cases[] = {
        {tooMany, "too many events"},
        {badButton, "a bad input event"},
        {badTime, "a bad frame time"},
        {hugeTime, "a bad frame time"},
        {controlVersion, "expected the game's version"},
    };
    for (const auto& [replay, reason] : cases) {
        std::string why;
        // The run's own version is passed as the expected one, so no case can be refused for a
        // version mismatch, not even the one with control bytes.
        EXPECT_FALSE(ReplayFile::Decode(ReplayFile::Encode(replay), replay.version, why)) << reason;
        EXPECT_NE(why.find(reason), std::string::npos) << why;
    }
    // A stall as long as a laptop's night asleep still plays.
    Replay longStall = Sample();
    // The limit itself is still accepted; only longer times are refused.
    longStall.frames[1].dt = ReplayFile::kMaxFrameTime;
    std::string why;
    EXPECT_TRUE(ReplayFile::Decode(ReplayFile::Encode(longStall), "1.2.3", why)) << why;
}

TEST(ReplayFile, WrittenFileReadsBackAndMissingOrForeignPathsSayWhy) {
    soul::test::TempFolder dir;
    const std::string path = dir.path() + "/run.replay";
    std::string why;
    ASSERT_TRUE(ReplayFile::Write(path, Sample(), why)) << why;
    const auto back = ReplayFile::Read(path, "1.2.3", why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, Sample());

    EXPECT_FALSE(ReplayFile::Read(dir.path() + "/none.replay", "1.2.3", why));
    EXPECT_EQ(why, "no such file");
    EXPECT_FALSE(ReplayFile::Read(dir.path(), "1.2.3", why));
    EXPECT_EQ(why, "not a file");
    // The parent folder does not exist. Only the presence of a reason is checked here, not its
    // wording.
    EXPECT_FALSE(ReplayFile::Write(dir.path() + "/no/such/folder/x.replay", Sample(), why));
    EXPECT_FALSE(why.empty());
}

// The writer writes like the save store: a link planted at its temporary name is never
// followed, a full disk says so and leaves the old replay whole, and a step that fails at any
// point leaves no temporary behind.
TEST(ReplayFile, AFailedWriteLeavesTheOldReplayAndNamesItsError) {
    namespace fs = std::filesystem;
    soul::test::TempFolder dir;
    const std::string path = dir / "run.replay";
    std::string why;
    Replay first = Sample();
    first.seed = 1;
    ASSERT_TRUE(ReplayFile::Write(path, first, why)) << why;

    dir.Write("victim", "keep me");
    fs::create_symlink(dir / "victim", path + ".tmp");
    ASSERT_TRUE(ReplayFile::Write(path, Sample(), why)) << why;
    EXPECT_EQ(dir.Read("victim"), "keep me");
    EXPECT_EQ(*ReplayFile::Read(path, "1.2.3", why), Sample());
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));

    using Op = soul::test::FaultyFileSystem::Op;
    for (const Op op : {Op::Open, Op::Write, Op::Sync, Op::Close, Op::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        auto faults = std::make_shared<soul::test::FaultyFileSystem::Faults>();
        faults->armed[op] = EIO;
        soul::test::FaultyFileSystem faulty(faults);
        EXPECT_FALSE(ReplayFile::Write(faulty, path, first, why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(*ReplayFile::Read(path, "1.2.3", why), Sample());
        EXPECT_EQ(dir.Files("run.replay."), std::vector<std::string>{});
    }

    const std::string disk = dir / "disk";
    fs::create_directory(disk);
    const int code = soul::test::WithSmallDisk(disk, "64k", [&] {
        std::string reason;
        Replay small = Sample();
        small.frames.resize(1);
        if (!ReplayFile::Write(disk + "/run.replay", small, reason)) return 1;
        Replay big = Sample();
        for (int i = 0; i < 20000; ++i) big.frames.push_back({0.001f * static_cast<float>(i), {}});
        if (ReplayFile::Write(disk + "/run.replay", big, reason)) return 2;
        if (reason.find(std::strerror(ENOSPC)) == std::string::npos) return 3;
        const auto kept = ReplayFile::Read(disk + "/run.replay", "1.2.3", reason);
        if (!kept || !(*kept == small)) return 4;
        return fs::exists(disk + "/run.replay.tmp") ? 5 : 0;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace platform
