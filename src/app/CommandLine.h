#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace soul {

/// What the command line asked for, checked: every value here is in range.
struct Options {
    bool headless = false;
    bool demo = false;
    bool fullscreen = false;
    bool checkWindow = false;
    std::string scene;  // empty: the default scene
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    int width = 1280;
    int height = 720;
    /// --size was given (it wins over the window's remembered size).
    bool sizeGiven = false;
    std::string saveDir;
    std::string screenshot;
    std::string exportSounds;
    /// Print the state hash when a headless run ends.
    bool hash = false;
    std::string record;  // write the run's input here
    std::string replay;  // play this recorded run back
    /// Let the autoplay bot give the input.
    bool autoplay = false;
};

/// Game seconds a headless run lasts when neither --frames nor --seconds is given.
inline constexpr double kHeadlessDefaultSeconds = 5.0;
inline constexpr double kDemoSeconds = 10.0;

/// The outcome of reading the command line: options to run with, or an exit code
/// with the text to print (help, version, or one plain line naming the bad input).
struct CommandLine {
    Options options;
    std::optional<int> exitCode;
    std::string out;  // for standard output (help, version)
    std::string err;  // for standard error
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

/// The name in `names` that `typed` most likely meant (a slip of a letter or two, letter case
/// aside), or empty when none is that close.
std::string ClosestName(const std::string& typed, const std::vector<std::string>& names);

}  // namespace soul
