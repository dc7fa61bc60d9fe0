#include "platform/services/LocalGameServices.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/StateHasher.h"
#include "platform/input/InputRecorder.h"
#include "platform/services/StartGameServices.h"
#include "platform/store/FaultyFileSystem.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "support/SceneFixture.h"

using platform::GameServices;
using platform::LeaderboardEntry;
using platform::LocalGameServices;
using soul::test::FaultyFileSystem;
using soul::test::TempFolder;

namespace {

struct ServicesTest : ::testing::Test {
    TempFolder dir;
    // The clock passed to the service returns this and moves it on by one at each reading, so
    // scores reported in turn can be told apart by time without sleeping.
    int64_t now = 1000;
    std::shared_ptr<FaultyFileSystem::Faults> faults = std::make_shared<FaultyFileSystem::Faults>();

    // Another call opens another service on the same folder, which is how a test plays the next
    // run. The clock captures the fixture, so a service must not outlive it.
    std::unique_ptr<LocalGameServices> Make() {
        return std::make_unique<LocalGameServices>(
            dir.path(), std::vector<std::string>{"PURGATORY"},
            std::make_unique<FaultyFileSystem>(faults), [this] { return now++; });
    }
    static std::vector<int64_t> Scores(const std::vector<LeaderboardEntry>& entries) {
        std::vector<int64_t> out;
        for (const auto& e : entries) out.push_back(e.score);
        return out;
    }
};

TEST_F(ServicesTest, ScoresAreKeptBestFirstWithTiesInOrderOfArrival) {
    auto services = Make();
    // 300 comes twice to make a tie, while INT64_MAX and -5 show that neither a huge nor a
    // negative score upsets the order.
    for (int64_t s : std::vector<int64_t>{300, 100, 500, 300, INT64_MAX, -5})
        services->ReportScore(s, "PURGATORY");
    const auto entries = services->Entries("PURGATORY");
    EXPECT_EQ(Scores(entries), (std::vector<int64_t>{INT64_MAX, 500, 300, 300, 100, -5}));
    EXPECT_LT(entries[2].time, entries[3].time);  // the first 300 stays ahead
    EXPECT_TRUE(services->Entries("OTHER").empty());
}

TEST_F(ServicesTest, OnlyTheBestFiftyAreKept) {
    auto services = Make();
    // Scores arrive in rising order, so from the 51st on each one pushes out the lowest: 51 drops
    // 1, and 60 drops 10, leaving 60 down to 11.
    for (int s = 1; s <= 60; ++s) services->ReportScore(s, "PURGATORY");
    // Gets the pending write out of the way, so that the count of opens taken below can only grow
    // through the later score.
    ASSERT_TRUE(services->Flush());
    auto entries = services->Entries("PURGATORY");
    ASSERT_EQ(entries.size(), LocalGameServices::kMaxEntries);
    EXPECT_EQ(entries.front().score, 60);
    EXPECT_EQ(entries.back().score, 11);

    // Below a full board: nothing changes, nothing is written.
    const int writes = faults->calls[FaultyFileSystem::Op::Open];
    services->ReportScore(5, "PURGATORY");
    EXPECT_TRUE(services->Flush());
    EXPECT_EQ(faults->calls[FaultyFileSystem::Op::Open], writes);
    EXPECT_EQ(services->Entries("PURGATORY"), entries);
}

TEST_F(ServicesTest, BoardsPersistAcrossRunsThroughTheEngine) {
    std::vector<LeaderboardEntry> before;
    {
        soul::test::SceneFixture fx;
        // The next call is given no folder, yet its file must turn up in the one handed over here,
        // so the save store is started first.
        platform::StartSaveStore(fx.engine(), dir.path());
        LocalGameServices& services = platform::StartGameServices(fx.engine(), {"PURGATORY"});
        EXPECT_EQ(&GameServices::Get(), &services);
        GameServices::Get().SignIn();
        EXPECT_TRUE(services.signedIn());
        GameServices::Get().ReportScore(1200, "PURGATORY");
        GameServices::Get().ReportScore(800, "PURGATORY");
        fx.Frames(1);
        EXPECT_TRUE(dir.Exists(LocalGameServices::kFileName));
        // No frame follows this score, so it is left to the shutdown to write it.
        GameServices::Get().ReportScore(2500, "PURGATORY");
        fx.engine().ApplicationQuit();
        // Copied out here because the engine and its services end with this block.
        before = services.Entries("PURGATORY");
    }
    auto next = Make();
    EXPECT_EQ(next->Entries("PURGATORY"), before);
    EXPECT_EQ(Scores(before), (std::vector<int64_t>{2500, 1200, 800}));
}

TEST_F(ServicesTest, ShowLeaderboardsHandsThePresenterEveryBoardSorted) {
    auto services = Make();
    // WEEKLY is not among the boards the fixture configures; reporting to it is enough to create
    // it.
    services->ReportScore(10, "WEEKLY");
    services->ReportScore(30, "WEEKLY");
    std::vector<platform::Leaderboard> shown;
    services->SetPresenter([&shown](const std::vector<platform::Leaderboard>& b) { shown = b; });
    services->ShowLeaderboards();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].name, "PURGATORY");  // configured boards first, even empty
    EXPECT_TRUE(shown[0].entries.empty());
    EXPECT_EQ(shown[1].name, "WEEKLY");
    EXPECT_EQ(Scores(shown[1].entries), (std::vector<int64_t>{30, 10}));
}

TEST_F(ServicesTest, FailuresChangeNothingInTheGame) {
    platform::Debug::Capture log;
    auto services = Make();
    // Only the sync fails, so the open and the write before it still go through. The score must
    // stay in memory even though Flush reports failure.
    faults->armed[FaultyFileSystem::Op::Sync] = EIO;
    services->ReportScore(100, "PURGATORY");
    EXPECT_FALSE(services->Flush());
    EXPECT_EQ(Scores(services->Entries("PURGATORY")), std::vector<int64_t>{100});
    EXPECT_TRUE(log.Contains("not written"));
    services->ReportScore(50, "");  // refused name: dropped, reported
    services->ReportScore(50, std::string(100, 'n'));
    EXPECT_EQ(log.Count("refused"), 2);
    faults->armed.clear();
    EXPECT_TRUE(services->Flush());
    // The first service has to be gone before the next one opens the folder, so the scores below
    // come from disk. Neither refused 50 may appear there.
    services.reset();
    EXPECT_EQ(Scores(Make()->Entries("PURGATORY")), std::vector<int64_t>{100});
}

TEST_F(ServicesTest, ADamagedLeaderboardFileStartsEmpty) {
    // In turn: text that is no JSON, a fractional score, a score too large for 64 bits, and a
    // board that is an object where a list belongs.
    const std::string damaged[] = {
        "not json", "{\"version\":1,\"boards\":{\"PURGATORY\":[{\"score\":1.5,\"time\":1}]}}",
        "{\"version\":1,\"boards\":{\"PURGATORY\":[{\"score\":99999999999999999999,\"time\":1}]}}",
        "{\"version\":1,\"boards\":{\"PURGATORY\":{}}}"};
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        // The folder is shared by all rounds, so this replaces the good file that the previous
        // round flushed.
        dir.Write(LocalGameServices::kFileName, bytes);
        platform::Debug::Capture log;
        auto services = Make();
        EXPECT_TRUE(services->Entries("PURGATORY").empty());
        EXPECT_EQ(log.Count("damaged"), 1);
        services->ReportScore(7, "PURGATORY");
        EXPECT_TRUE(services->Flush());
    }
}

// The board is checked like the save files: a torn or edited file is caught, and one written
// before files carried the check still loads and is written again with it.
TEST_F(ServicesTest, TheLeaderboardFileCarriesACheck) {
    auto services = Make();
    services->ReportScore(4321, "PURGATORY");
    services->ReportScore(99, "WEEKLY");
    ASSERT_TRUE(services->Flush());
    services.reset();
    const std::string written = dir.Read(LocalGameServices::kFileName);
    EXPECT_EQ(written.rfind("{\"version\":2,\"crc32\":\"", 0), 0u) << written;
    EXPECT_EQ(Scores(Make()->Entries("PURGATORY")), std::vector<int64_t>{4321});

    std::string edited = written;
    edited[edited.find("4321")] = '9';
    dir.Write(LocalGameServices::kFileName, edited);
    dir.Write(std::string(LocalGameServices::kFileName) + ".bak", written);
    {
        platform::Debug::Capture log;
        EXPECT_EQ(Scores(Make()->Entries("PURGATORY")), std::vector<int64_t>{4321});
        EXPECT_EQ(log.Count("damaged"), 1);
    }

    const std::string older =
        "{\"version\":1,\"boards\":{\"PURGATORY\":[{\"score\":70,\"time\":5},"
        "{\"score\":900,\"time\":6}]}}";
    dir.Write(LocalGameServices::kFileName, older);
    services = Make();
    EXPECT_EQ(Scores(services->Entries("PURGATORY")), (std::vector<int64_t>{900, 70}));
    EXPECT_TRUE(services->pending());
    services.reset();
    const std::string rewritten = dir.Read(LocalGameServices::kFileName);
    EXPECT_NE(rewritten.find("\"crc32\""), std::string::npos) << rewritten;
    EXPECT_EQ(Scores(Make()->Entries("PURGATORY")), (std::vector<int64_t>{900, 70}));
}

// Uses no fixture, so no service is running and Get() has to return something that merely logs
// each call. This relies on earlier tests having taken their services down.
TEST(GameServicesOffline, CallsWithoutServicesGoNowhere) {
    platform::Debug::Capture log;
    GameServices::Get().SignIn();
    GameServices::Get().ReportScore(5, "PURGATORY");
    GameServices::Get().ShowLeaderboards();
    EXPECT_EQ(log.Count("not started"), 3);
}

}  // namespace

namespace {

// While a run is being recorded, a new best score keeps the run so far beside the board, as
// it stood at the end of the frame the score came in.
TEST_F(ServicesTest, ANewBestKeepsTheRunThatMadeItBesideTheBoard) {
    soul::test::SceneFixture fx;
    fx.Build([](platform::Scene&) {});
    fx.engine().AddService(std::make_unique<platform::StateHasher>());
    auto& recorder = fx.engine().AddService(
        std::make_unique<platform::InputRecorder>(platform::Replay{"v", "Test", 3, {}, {}, 0}));
    // The service is not handed to the engine, yet the frame ends and the quit of fx below must
    // still reach it.
    auto services = Make();
    const std::string path = services->ReplayPath("PURGATORY");
    // Reads the replay afresh from disk each time. -1 means there is no readable replay, which
    // keeps that case apart from a replay of zero frames.
    auto framesKept = [&path] {
        std::string why;
        const auto r = platform::ReplayFile::Read(path, "v", why);
        return r ? static_cast<int>(r->frames.size()) : -1;
    };
    fx.Frames(5);
    services->ReportScore(300, "PURGATORY");
    EXPECT_EQ(framesKept(), -1);  // not before the frame has ended
    // The score came after five frames. It is this sixth frame that writes the replay, but the
    // replay holds the five that were complete when the score was reported.
    fx.Frames(1);
    EXPECT_EQ(framesKept(), 5);
    fx.Frames(4);
    services->ReportScore(100, "PURGATORY");  // not a best: the kept run stays
    services->ReportScore(300, "PURGATORY");  // a tie is no new best either
    fx.Frames(1);
    EXPECT_EQ(framesKept(), 5);
    services->ReportScore(900, "PURGATORY");
    // By now 5 + 1 + 4 + 1 = 11 frames have run, and no further frame end will come to write the
    // replay.
    fx.engine().ApplicationQuit();  // quitting at once still keeps it
    EXPECT_EQ(framesKept(), 11);
    // The recorder still has all eleven frames, so keeping copies neither ended nor emptied the
    // recording.
    EXPECT_EQ(recorder.Take(0).frames.size(), 11u);
}

}  // namespace

namespace {

// The board ranks runs under their difficulty and says how far each got; an entry written
// without them still loads, and a detail the file could not hold is left off, not the score.
TEST_F(ServicesTest, ARunsDetailsAreKeptWithItsScore) {
    auto services = Make();
    services->ReportScore(500, "PURGATORY", {"hard", "WAVE 9"});
    services->ReportScore(300, "PURGATORY", {std::string(100, 'x'), "WAVE 2"});
    ASSERT_TRUE(services->Flush());
    services.reset();
    const std::vector<LeaderboardEntry> back = Make()->Entries("PURGATORY");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].group, "hard");
    EXPECT_EQ(back[0].reached, "WAVE 9");
    EXPECT_EQ(back[1].score, 300);
    EXPECT_EQ(back[1].group, "");
    EXPECT_EQ(back[1].reached, "WAVE 2");

    dir.Write(LocalGameServices::kFileName,
              "{\"version\":1,\"boards\":{\"PURGATORY\":[{\"score\":70,\"time\":5}]}}");
    const std::vector<LeaderboardEntry> older = Make()->Entries("PURGATORY");
    ASSERT_EQ(older.size(), 1u);
    EXPECT_EQ(older[0].group, "");
}

}  // namespace
