#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "app/ExitCode.h"
#include "platform/store/TempFolder.h"

// The game binary itself, run as a player or a script would run it.
namespace soul::test {
namespace {

namespace fs = std::filesystem;

struct Ran {
    int code = -1;  // exit status, or 128 + signal when killed
    std::string output;
};

/// Starts the game with `args` in a trimmed environment (no display unless `display`),
/// its standard output and error going to `log`. Returns the child's pid.
pid_t Start(const std::vector<std::string>& args, const std::string& log,
            const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",
                                    "HOME=" + fs::temp_directory_path().string()};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv = {const_cast<char*>(SOUL_GAME_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execve(SOUL_GAME_BINARY, argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Program : public ::testing::Test {
  protected:
    Ran Run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
        const std::string log = dir / "log.txt";
        args.insert(args.end(), {"--save-dir", saves()});
        Ran r;
        r.code = Wait(Start(args, log, env));
        r.output = ReadAll(log);
        return r;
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
        const pid_t pid = Start(args, log, env);
        // The save folder fills once the scene has started; the signal may come at any
        // point after that.
        for (int i = 0; i < 600 && !fs::exists(fs::path(saves()) / "Stats.es3"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(fs::exists(fs::path(saves()) / "Stats.es3")) << ReadAll(log);
        fs::remove(fs::path(saves()) / "Stats.es3");
        kill(pid, SIGTERM);
        EXPECT_EQ(Wait(pid), kExitSignalBase + SIGTERM) << window << ": " << ReadAll(log);
        EXPECT_TRUE(fs::exists(fs::path(saves()) / "Stats.es3")) << "not saved on the way out";
    }
}

}  // namespace
}  // namespace soul::test
