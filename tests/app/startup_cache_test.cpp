/*
 * Runs the game binary three times with the same seed and save folder and compares the screenshots
 * byte for byte. The order matters: the cold run creates the sprite files, the warm run finds
 * them, and the last run meets the damaged ones.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/TempFolder.h"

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

}  // namespace
}  // namespace soul::test
