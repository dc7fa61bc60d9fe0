#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/ExitCode.h"
#include "app/GameApp.h"
#include "platform/store/TempFolder.h"
#include "support/GameProcess.h"

// The game binary itself, run as a player or a script would run it.
namespace soul::test {
namespace {

namespace fs = std::filesystem;

/// A home of its own for the program's caches, as a player's machine has.
std::vector<std::string> WithHome(std::vector<std::string> env) {
    env.push_back("HOME=" + fs::temp_directory_path().string());
    return env;
}

class Program : public ::testing::Test {
  protected:
    Ran Run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        const std::string log = dir / "log.txt";
        args.insert(args.end(), {"--save-dir", saves()});
        return RunGame(SOUL_GAME_BINARY, args, log, WithHome(env));
    }
    std::string saves() const { return dir / "saves"; }
    TempFolder dir;
};

TEST_F(Program, ExitCodesSayWhatWentWrong) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    const std::string unwritable = dir / "missing-folder/shot.png";
    const std::vector<Case> cases = {
        {{"--frames", "-5"}, kExitUsage, "--frames needs a whole number"},
        {{"--headless", "--scene", "NoSuchScene"}, kExitUsage, "scene 'NoSuchScene'"},
        {{"--headless", "--frames", "1", "--screenshot", unwritable},
         kExitCannotWrite,
         "cannot write '" + unwritable + "': No such file or directory"},
        // No display at all: says so once and exits, instead of drawing into memory.
        {{"--frames", "1"}, kExitNoWindow, "no window can be shown"},
        {{"--check-window"}, kExitNoWindow, "no display"},
    };
    for (const Case& c : cases) {
        const Ran r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0] << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args[0] << ": " << r.output;
    }
}

TEST_F(Program, AHeadlessRunSaysOneLineAndSucceeds) {
    const Ran r = Run({"--headless", "--seconds", "0.5", "--seed", "7"});
    EXPECT_EQ(r.code, kExitOk) << r.output;
    // One line, the summary: nothing from the sound or video libraries.
    EXPECT_EQ(r.output.rfind("headless run: scene MainMenu, 30 frames, 0.5 s asked, 0.5 s of game "
                             "time, ",
                             0),
              0u)
        << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
}

TEST(RunLength, TheSummarySaysWhenGameTimeRanSlowOrFast) {
    struct Case {
        double asked, ran, game;
        std::string says;
    };
    const std::vector<Case> cases = {
        {120, 120, 88, "120 s asked, 88 s of game time: slow motion"},
        {5, 5, 5.004, "5 s asked, 5 s of game time"},
        {0.5, 0.5, 0.8, "0.5 s asked, 0.8 s of game time: fast motion"},
        // Ended early (a quit): the time it ran is what game time is held against.
        {60, 10, 10, "60 s asked, 10 s of game time"},
        {60, 10, 2.25, "60 s asked, 2.25 s of game time: slow motion"},
    };
    for (const Case& c : cases) EXPECT_EQ(DescribeRunLength(c.asked, c.ran, c.game), c.says);
}

// Bad save folders and bad names are one line each, before the save folder's lock is asked.
TEST_F(Program, SaveFolderAndSceneFaultsAreOneLineAndComeBeforeTheLock) {
    TempFolder other;
    other.Write("a-file", "x");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--save-dir", other / "a-file"}, "'" + other / "a-file" + "' is a file, not a folder"},
        {{"--save-dir", other / "a-file/saves"},
         "cannot make the save folder '" + other / "a-file/saves" + "'"},
        {{"--save-dir", saves(), "--scene", "bestiary"},
         "no scene 'bestiary'; did you mean Bestiary?"},
        {{"--save-dir", saves(), "--scene", "Nowhere"}, "no scene 'Nowhere'; scenes: "},
    };
    // Another copy of the game holds the save folder the whole time.
    fs::create_directories(saves());
    const int lock = open((fs::path(saves()) / "soul-arcade.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Ran r = RunGame(SOUL_GAME_BINARY, args, dir / "log.txt", WithHome({}));
        EXPECT_EQ(r.code, kExitUsage) << c.says << ": " << r.output;
        EXPECT_EQ(r.output.rfind("soul-arcade: ", 0), 0u) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    }
    EXPECT_FALSE(fs::exists(other / "a-file/saves"));
    // No user data folder (a HOME that cannot hold one), and none where the game starts.
    other.Write("saves", "x");
    const Ran homeless =
        RunGame(SOUL_GAME_BINARY, {"--headless", "--frames", "1"}, dir / "log.txt",
                {"HOME=" + other / "a-file", "XDG_DATA_HOME=" + other / "a-file"}, other.path());
    EXPECT_EQ(homeless.code, kExitUsage) << homeless.output;
    EXPECT_NE(homeless.output.find("'" + other / "saves" + "' is a file"), std::string::npos)
        << homeless.output;
    // Good options meet the lock.
    EXPECT_EQ(Run({"--headless", "--frames", "1"}).code, kExitSaveInUse);
    close(lock);
}

/// The program's own file at `where`, as an installer or a user copying it would leave it.
void PlaceProgram(const fs::path& where) {
    fs::create_directories(where.parent_path());
    std::error_code ec;
    fs::create_hard_link(SOUL_GAME_BINARY, where, ec);
    if (ec) fs::copy_file(SOUL_GAME_BINARY, where);
}

// Installed, the program finds its assets beside itself or in its prefix, never in the
// source tree it was built from; with none it says where it looked, in one line.
TEST_F(Program, AnInstalledProgramFindsItsAssetsBesideItselfOnly) {
    const fs::path prefix = dir / "prefix";
    const fs::path program = prefix / "bin" / "soul-arcade";
    PlaceProgram(program);
    const std::vector<std::string> args = {"--headless", "--frames", "1", "--save-dir", saves()};
    const Ran bare = RunGame(program, args, dir / "log.txt", WithHome({}));
    EXPECT_EQ(bare.code, kExitContent) << bare.output;
    EXPECT_EQ(bare.output.rfind("soul-arcade: no assets folder: looked in " +
                                    (prefix / "bin" / "assets").string() + ", " +
                                    (prefix / "share" / "soul-arcade" / "assets").string(),
                                0),
              0u)
        << bare.output;
    EXPECT_EQ(bare.output.find('\n'), bare.output.size() - 1) << bare.output;

    fs::create_directories(prefix / "share" / "soul-arcade");
    fs::create_directory_symlink(SOUL_SOURCE_ASSETS, prefix / "share" / "soul-arcade" / "assets");
    const Ran installed = RunGame(program, args, dir / "log.txt", WithHome({}));
    EXPECT_EQ(installed.code, kExitOk) << installed.output;
}

// The demo (what ./run plays where no window can be shown) leaves the player's saves alone.
TEST_F(Program, TheDemoNeverWritesThePlayersSaves) {
    const fs::path data = dir / "data";
    const Ran r = RunGame(SOUL_GAME_BINARY, {"--headless", "--demo", "--frames", "3"},
                          dir / "log.txt", WithHome({"XDG_DATA_HOME=" + data.string()}));
    EXPECT_EQ(r.code, kExitOk) << r.output;
    EXPECT_FALSE(fs::exists(data / "SoulArcade")) << r.output;
}

// A window on SDL's offscreen driver (asked for by name) runs paced and quits on SIGTERM,
// saving first; a headless run does the same.
TEST_F(Program, SigtermEndsTheGameAfterSaving) {
    for (const bool window : {false, true}) {
        fs::remove_all(saves());
        const std::string log = dir / "log.txt";
        std::vector<std::string> args = {"--frames", "100000000", "--save-dir", saves()};
        if (!window) args.insert(args.begin(), "--headless");
        std::vector<std::string> env;
        if (window) env.push_back("SDL_VIDEODRIVER=offscreen");
        const pid_t pid = StartGame(SOUL_GAME_BINARY, args, log, WithHome(env));
        // The save folder fills once the scene has started; the signal may come at any
        // point after that.
        for (int i = 0; i < 600 && !fs::exists(fs::path(saves()) / "Stats.es3"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(fs::exists(fs::path(saves()) / "Stats.es3")) << ReadAll(log);
        fs::remove(fs::path(saves()) / "Stats.es3");
        kill(pid, SIGTERM);
        EXPECT_EQ(WaitGame(pid), kExitSignalBase + SIGTERM) << window << ": " << ReadAll(log);
        EXPECT_TRUE(fs::exists(fs::path(saves()) / "Stats.es3")) << "not saved on the way out";
    }
}

// The save folder vanishes under a running game: quitting cannot save, and the exit code and
// the last line say so.
TEST_F(Program, ARunWhoseLastSaveFailedEndsWithItsOwnExitCode) {
    const std::string log = dir / "log.txt";
    const pid_t pid =
        StartGame(SOUL_GAME_BINARY, {"--headless", "--frames", "100000000", "--save-dir", saves()},
                  log, WithHome({}));
    for (int i = 0; i < 600 && !fs::exists(fs::path(saves()) / "Stats.es3"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(fs::path(saves()) / "Stats.es3")) << ReadAll(log);
    fs::remove_all(saves());
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitGame(pid), kExitSaveFailed) << ReadAll(log);
    EXPECT_NE(ReadAll(log).find("the last save failed"), std::string::npos) << ReadAll(log);
}

}  // namespace
}  // namespace soul::test
