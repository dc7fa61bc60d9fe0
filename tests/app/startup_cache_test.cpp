#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/TempFolder.h"
#include "support/GameProcess.h"

// The game's first frame, started cold, warm and over a damaged cache.
namespace soul::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> SpriteFiles(const fs::path& saves) {
    std::vector<fs::path> files;
    // With an error code, a missing folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(saves, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".sprite") files.push_back(e.path());
    }
    return files;
}

TEST(StartupCache, KeptSpritesDrawTheSameFrameAndDamagedOnesAreBakedAgain) {
    TempFolder dir;
    const fs::path saves = dir / "saves";
    auto frame = [&](const std::string& name) {
        const fs::path shot = dir / name;
        // Leak detection is off because a leak report would make the exit status nonzero and fail
        // the check below.
        const std::string cmd = "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
                                std::string(SOUL_GAME_BINARY) +
                                "' --headless --frames 1 --seed 3 --save-dir '" + saves.string() +
                                "' --screenshot '" + shot.string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << name;
        return ReadAll(shot);
    };
    const std::string cold = frame("cold.png");
    ASSERT_FALSE(cold.empty());
    const std::vector<fs::path> files = SpriteFiles(saves);
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(frame("warm.png"), cold);

    // One file cut short, one with a flipped byte inside its pixels.
    std::vector<std::string> whole;
    // Contents are kept in the order of files, before any damage, so equal indexes can be compared
    // afterwards.
    for (const fs::path& f : files) whole.push_back(ReadAll(f));
    fs::resize_file(files[0], fs::file_size(files[0]) / 2);
    const fs::path flipped = files.size() > 1 ? files[1] : files[0];
    {
        std::fstream io(flipped, std::ios::in | std::ios::out | std::ios::binary);
        io.seekp(64);
        io.put('\x5a');
    }
    EXPECT_EQ(frame("mended.png"), cold);
    // A correct picture is not enough: the damaged files must also be rewritten with their former
    // bytes.
    EXPECT_EQ(ReadAll(files[0]), whole[0]);
    EXPECT_EQ(ReadAll(flipped), whole[files.size() > 1 ? 1 : 0]);
}

std::vector<fs::path> FilesEndingIn(const fs::path& saves, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(saves, ec)) {
        if (e.is_regular_file() && e.path().extension() == extension) files.push_back(e.path());
    }
    return files;
}

/// The game's exit status, or -1 (and the game killed) when it has not ended in `seconds`:
/// a hung start fails the test rather than hanging it.
int WaitAtMost(pid_t game, int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
        int status = 0;
        if (waitpid(game, &status, WNOHANG) == game)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(50000);
    }
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    return -1;
}

// The cache is only a cache: whatever is planted at the names of a sound file and a sprite
// file, the game starts (SIGTERM still ends a start) and draws the frame it drew cold.
TEST(StartupCache, WhateverSitsAtACacheFilesNameTheGameStartsAndDrawsTheSame) {
    TempFolder dir;
    const fs::path saves = dir / "saves";
    auto start = [&](const std::string& shot) {
        return StartGame(SOUL_GAME_BINARY,
                         {"--headless", "--frames", "1", "--seed", "3", "--save-dir",
                          saves.string(), "--screenshot", (dir / shot)},
                         dir / "log.txt");
    };
    ASSERT_EQ(WaitAtMost(start("cold.png"), 300), 0) << ReadAll(dir / "log.txt");
    const std::string cold = ReadAll(dir / "cold.png");
    const std::vector<fs::path> clips = FilesEndingIn(saves, ".clips");
    const std::vector<fs::path> sprites = FilesEndingIn(saves, ".sprite");
    ASSERT_FALSE(clips.empty());
    ASSERT_FALSE(sprites.empty());
    const std::vector<fs::path> planted = {clips.front(), sprites.front()};
    const std::string good = ReadAll(planted[0]);
    const fs::path elsewhere = dir / "elsewhere";
    std::ofstream(elsewhere) << good;

    struct Plant {
        const char* what;
        void (*make)(const fs::path& at, const fs::path& elsewhere);
    };
    const Plant plants[] = {
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a fifo",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"a 64 GiB sparse file",
         [](const fs::path& at, const fs::path&) {
             std::ofstream(at) << "x";
             fs::resize_file(at, uintmax_t{64} << 30);
         }},
        {"a link", [](const fs::path& at, const fs::path& to) { fs::create_symlink(to, at); }},
    };
    for (const Plant& p : plants) {
        SCOPED_TRACE(p.what);
        for (const fs::path& f : planted) {
            fs::remove_all(f);
            p.make(f, elsewhere);
        }
        ASSERT_EQ(WaitAtMost(start("planted.png"), 300), 0) << ReadAll(dir / "log.txt");
        EXPECT_EQ(ReadAll(dir / "planted.png"), cold);
    }
    EXPECT_EQ(ReadAll(elsewhere), good);

    // A fifo again, and SIGTERM while the game starts over it.
    for (const fs::path& f : planted) {
        fs::remove_all(f);
        ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
    }
    const pid_t game = start("stopped.png");
    usleep(300000);
    kill(game, SIGTERM);
    EXPECT_EQ(WaitAtMost(game, 300), 128 + SIGTERM) << ReadAll(dir / "log.txt");
}

}  // namespace
}  // namespace soul::test
