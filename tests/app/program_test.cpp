#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/ExitCode.h"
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
    const Ran r = Run({"--headless", "--frames", "2", "--seed", "7"});
    EXPECT_EQ(r.code, kExitOk) << r.output;
    // One line, the summary: nothing from the sound or video libraries.
    EXPECT_EQ(r.output.rfind("headless run: scene MainMenu, 2 frames, 0.03 s simulated", 0), 0u)
        << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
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
