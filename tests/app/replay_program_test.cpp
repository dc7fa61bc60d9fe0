#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ExitCode.h"
#include "platform/core/StateHasher.h"
#include "platform/store/SaveFileCodec.h"
#include "platform/store/TempFolder.h"
#include "support/GameProcess.h"

// --record, --replay and --hash as a player or a script uses them.
namespace soul::test {
namespace {

namespace fs = std::filesystem;

/// `text` with `from` changed to `to` and its check made anew, as a writer would.
std::string Rewritten(const std::string& text, const std::string& from, const std::string& to) {
    std::string body = text.substr(0, text.rfind("check "));
    body.replace(body.find(from), from.size(), to);
    platform::StateHash check;
    check.Add(body.data(), body.size());
    return body + "check " + platform::StateHash::Hex(check.value()) + "\n";
}

std::string HashIn(const std::string& output) {
    const size_t at = output.find("state hash: ");
    return at == std::string::npos ? "" : output.substr(at + 12, 16);
}

class ReplayProgram : public ::testing::Test {
  protected:
    /// Each run in a fresh save folder, so every run starts from the same saves.
    Ran Run(std::vector<std::string> args) {
        const std::string saves = dir / ("saves" + std::to_string(runs_++));
        args.insert(args.end(), {"--headless", "--save-dir", saves});
        return RunGame(SOUL_GAME_BINARY, args, dir / "log.txt");
    }
    std::string file(const std::string& name) const { return dir / name; }
    TempFolder dir;

  private:
    int runs_ = 0;
};

TEST_F(ReplayProgram, ARecordedRunReplaysToTheSameHash) {
    const std::string replay = file("run.replay");
    const Ran recorded =
        Run({"--scene", "Sandbox", "--seed", "99", "--frames", "90", "--hash", "--record", replay});
    ASSERT_EQ(recorded.code, kExitOk) << recorded.output;
    const std::string hash = HashIn(recorded.output);
    ASSERT_EQ(hash.size(), 16u) << recorded.output;
    EXPECT_EQ(
        HashIn(Run({"--scene", "Sandbox", "--seed", "99", "--frames", "90", "--hash"}).output),
        hash);

    const Ran replayed = Run({"--replay", replay, "--hash"});
    EXPECT_EQ(replayed.code, kExitOk) << replayed.output;
    EXPECT_NE(replayed.output.find("headless run: scene Sandbox, 90 frames"), std::string::npos)
        << replayed.output;
    EXPECT_NE(replayed.output.find("replay: the state hash matches the recorded one (" + hash),
              std::string::npos)
        << replayed.output;
}

TEST_F(ReplayProgram, ABadReplayIsRefusedWithItsReasonAndAWrongEndIsReported) {
    const std::string good = file("good.replay");
    ASSERT_EQ(Run({"--scene", "Sandbox", "--seed", "5", "--frames", "30", "--record", good}).code,
              kExitOk);
    const std::string text = ReadAll(good);
    auto write = [this](const std::string& name, const std::string& body) {
        std::ofstream(file(name)) << body;
        return file(name);
    };
    auto rewritten = [&text](const std::string& from, const std::string& to) {
        return Rewritten(text, from, to);
    };
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {write("cut.replay", text.substr(0, text.size() / 2)), "cut short"},
        {write("edited.replay", std::string(text).replace(text.find("seed 5"), 6, "seed 6")),
         "damaged or was edited"},
        {write("other.replay", rewritten("version ", "version 9")),
         "recorded by version 90.1.0; this is version 0.1.0"},
        {file("missing.replay"), "no such file"},
        // A name that a shell would act on is only ever a name here.
        {file("x; touch pwned"), "no such file"},
    };
    for (const Case& c : cases) {
        const Ran r = Run({"--replay", c.path});
        EXPECT_EQ(r.code, kExitBadReplay) << c.path << ": " << r.output;
        EXPECT_NE(r.output.find("cannot play the replay '" + c.path + "': "), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.path << ": " << r.output;
    }
    EXPECT_FALSE(fs::exists("pwned"));

    const std::string wrongEnd = write(
        "wrong.replay", rewritten(text.substr(text.find("hash "), 21), "hash 0000000000000000"));
    const Ran r = Run({"--replay", wrongEnd});
    EXPECT_EQ(r.code, kExitReplayDiffers) << r.output;
    EXPECT_NE(r.output.find("replay: the state hash "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" differs from the recorded 0000000000000000"), std::string::npos)
        << r.output;
}

// The bot reads the game to decide but acts only by input: its run, recorded, plays back
// without it to the same end. Without the bot the same start stays in the menu.
TEST_F(ReplayProgram, AnAutoplayRunReplaysWithoutTheBotToTheSameHash) {
    const std::string replay = file("bot.replay");
    const Ran played =
        Run({"--autoplay", "--seed", "7", "--seconds", "20", "--hash", "--record", replay});
    ASSERT_EQ(played.code, kExitOk) << played.output;
    EXPECT_NE(played.output.find("headless run: scene Section1"), std::string::npos)
        << played.output;
    EXPECT_NE(played.output.find("\nautoplay: waves cleared "), std::string::npos) << played.output;
    const std::string hash = HashIn(played.output);
    ASSERT_EQ(hash.size(), 16u) << played.output;

    const Ran replayed = Run({"--replay", replay, "--hash"});
    EXPECT_EQ(replayed.code, kExitOk) << replayed.output;
    EXPECT_NE(replayed.output.find("replay: the state hash matches the recorded one (" + hash),
              std::string::npos)
        << replayed.output;
    EXPECT_EQ(replayed.output.find("autoplay:"), std::string::npos) << replayed.output;

    const Ran alone = Run({"--seed", "7", "--seconds", "20", "--hash"});
    EXPECT_NE(alone.output.find("headless run: scene MainMenu"), std::string::npos) << alone.output;
    EXPECT_NE(HashIn(alone.output), hash);
}

// A run from the menu that continues a save slot replays in a clean folder to the same end:
// the slot's game travels in the replay like the other saves.
TEST_F(ReplayProgram, ARunThatContinuesASlotReplaysToItsHashInACleanFolder) {
    const std::string saves = file("slot-saves");
    fs::create_directories(saves);
    std::ofstream(saves + "/Slot1.es3") << platform::SaveFileCodec::Encode(
        {{"started", true}, {"chapter", 2}, {"soulsBanked", 40}, {"difficulty", "easy"}});
    const std::string replay = file("slot.replay");
    const Ran played = RunGame(SOUL_GAME_BINARY,
                               {"--headless", "--autoplay", "--seed", "4", "--seconds", "12",
                                "--hash", "--record", replay, "--save-dir", saves},
                               file("slot.txt"));
    ASSERT_EQ(played.code, kExitOk) << played.output;
    EXPECT_NE(played.output.find("headless run: scene Section2"), std::string::npos)
        << played.output;
    const std::string hash = HashIn(played.output);
    ASSERT_EQ(hash.size(), 16u) << played.output;

    const Ran replayed = RunGame(SOUL_GAME_BINARY, {"--headless", "--replay", replay, "--hash"},
                                 file("slot-replayed.txt"));
    EXPECT_EQ(replayed.code, kExitOk) << replayed.output;
    EXPECT_NE(replayed.output.find("replay: the state hash matches the recorded one (" + hash),
              std::string::npos)
        << replayed.output;
}

// --record never writes through a link at its name: a dangling one is replaced by the replay
// and what it pointed at is never made.
TEST_F(ReplayProgram, ARecordingReplacesADanglingLinkAtItsNameWithoutFollowingIt) {
    const std::string target = file("elsewhere.replay");
    const std::string replay = file("linked.replay");
    fs::create_symlink(target, replay);
    const Ran r = Run({"--scene", "Sandbox", "--seed", "5", "--frames", "3", "--record", replay});
    EXPECT_EQ(r.code, kExitOk) << r.output;
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(replay)));
    EXPECT_EQ(ReadAll(replay).rfind("soul-arcade replay", 0), 0u);
}

// A replay's scratch folder goes with the run however it is stopped: twice Ctrl+C, which ends
// the program at once, and a copy killed outright, whose folder the next replay clears.
TEST_F(ReplayProgram, AReplaysScratchFolderGoesEvenWhenTheRunIsCutShort) {
    const std::string replay = file("long.replay");
    ASSERT_EQ(
        Run({"--scene", "Sandbox", "--seed", "5", "--frames", "600", "--record", replay}).code,
        kExitOk);
    const std::string tmp = file("tmp");
    fs::create_directories(tmp);
    auto scratch = [&tmp] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(tmp)) names.push_back(e.path().filename());
        return names;
    };
    const pid_t game = StartGame(SOUL_GAME_BINARY, {"--headless", "--replay", replay},
                                 file("cut.txt"), {"TMPDIR=" + tmp});
    for (int i = 0; i < 500 && scratch().empty(); ++i) usleep(10000);
    ASSERT_EQ(scratch().size(), 1u);
    kill(game, SIGINT);
    usleep(20000);  // apart, or the system merges them into one
    kill(game, SIGINT);
    EXPECT_EQ(WaitGame(game), 128 + SIGINT);
    EXPECT_EQ(scratch(), std::vector<std::string>{});

    // Left by a copy killed an hour ago, one a copy has just made, and one a copy still
    // plays in (it holds the folder's lock): only the first goes.
    const fs::path stale = fs::path(tmp) / "soul-arcade-replay-Stale1";
    const fs::path fresh = fs::path(tmp) / "soul-arcade-replay-Fresh1";
    const fs::path held = fs::path(tmp) / "soul-arcade-replay-Held01";
    for (const fs::path& f : {stale, fresh, held}) fs::create_directories(f);
    std::ofstream(stale / "Stats.es3") << "{}";
    const int lock = open(held.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    for (const fs::path& f : {stale, held})
        fs::last_write_time(f, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const Ran next = RunGame(SOUL_GAME_BINARY, {"--headless", "--replay", replay}, file("next.txt"),
                             {"TMPDIR=" + tmp});
    close(lock);
    EXPECT_EQ(next.code, kExitOk) << next.output;
    std::vector<std::string> left = scratch();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{fresh.filename(), held.filename()}));
}

// A frame recorded an hour long (a laptop asleep, or a hostile file) plays in a window as a
// short pause: the replay reaches its end instead of sleeping the hour away.
TEST_F(ReplayProgram, AnHourLongRecordedFramePlaysInAWindowAsAShortPause) {
    const std::string recorded = file("quick.replay");
    ASSERT_EQ(
        Run({"--scene", "Sandbox", "--seed", "5", "--frames", "3", "--record", recorded}).code,
        kExitOk);
    const std::string stalled = file("stalled.replay");
    std::ofstream(stalled) << Rewritten(ReadAll(recorded), "\n3c888889\n", "\n45610000\n");
    const Ran r =
        RunGame(SOUL_GAME_BINARY, {"--replay", stalled, "--save-dir", file("window-saves")},
                file("window.txt"), {"SDL_VIDEODRIVER=offscreen"});
    EXPECT_NE(r.output.find("replay: the state hash "), std::string::npos) << r.output;
}

// The saves a replay starts from are outside input like any save file: a curse no play can
// reach is brought into range, and the run plays to its end.
TEST_F(ReplayProgram, AnImpossibleSavedStartStillPlaysToItsEnd) {
    const std::string recorded = file("fresh.replay");
    ASSERT_EQ(
        Run({"--scene", "Section1", "--seed", "5", "--frames", "10", "--record", recorded}).code,
        kExitOk);
    const std::string cursed = file("cursed.replay");
    std::ofstream(cursed) << Rewritten(ReadAll(recorded), "set save:SaveData.es3 0\n",
                                       "set save:SaveData.es3 1\n"
                                       "set SaveData.es3:Curse i:2147483647\n");
    const Ran r = Run({"--replay", cursed});
    EXPECT_NE(r.output.find("Curse 2147483647 is out of range; using 100"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("replay: the state hash "), std::string::npos) << r.output;
}

}  // namespace
}  // namespace soul::test
