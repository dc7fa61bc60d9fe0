#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "app/ExitCode.h"

namespace soul {
namespace {

constexpr const char* kFooter = R"(Keys in a window:
  Escape            back one screen in menus; in play the pause menu; in the
                    main menu's room it asks "Quit the game?"
  Ctrl+Q            quit from anywhere (saves first)
  F11, Alt+Enter    toggle fullscreen
  F3                show or hide the frame time panel
  mouse, touch      steer and fire (the mouse acts as one finger)
  1 to 4, wheel     pick the weapon of a slot, step through the weapons
  H                 hide or show the whole HUD

A headless run lasts 5 s (300 frames) unless --frames or --seconds says
otherwise; with --demo it lasts 10 s. Its summary line says how much game time
that was (less in slow motion).

Exit codes:
  0    ok
  1    an unexpected failure (a system fault or a bug)
  2    a bad option or value, an unknown scene, or a save folder that cannot be one
  3    a content fault found at start-up, or no assets folder
  4    the save folder is in use by another copy of the game, or cannot be locked
  5    no window can be shown here (no display, or it does not answer)
  6    --screenshot, --export-sounds or --record could not write its output
  7    --replay was given a file that is not a replay of this version, or is damaged
  8    --replay played to the end, but the state differs from the recorded one
  9    the game ended, but its last save did not reach the disk (disk full, save
       folder gone, a save file unreadable): progress since it is lost
  130  ended by SIGINT (Ctrl+C), 143 ended by SIGTERM; the game saves first)";

// Carries only the complaint itself; the program's name and the hint at --help are added where it
// is caught.
struct Bad {
    std::string message;
};

// True only if the whole text is one number: "12x" stops at the x and fails. By then value already
// holds 12, so callers must not use it after a false.
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The type is signed so that "-5" parses and meets the range test; 0 passes.
int64_t FramesFrom(const std::string& text) {
    int64_t n = 0;
    if (!ParseWhole(text, n) || n < 0)
        throw Bad{"--frames needs a whole number of 0 or more, not '" + text + "'"};
    return n;
}

double SecondsFrom(const std::string& text) {
    double s = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, s);
    // from_chars reads "inf" and "nan" as numbers, and a NaN would slip past s < 0.0, hence the
    // isfinite test.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(s) || s < 0.0)
        throw Bad{"--seconds needs a number of 0 or more, not '" + text + "'"};
    return s;
}

// A number past 64 bits is refused as out of range, not wrapped round.
uint64_t SeedFrom(const std::string& text) {
    uint64_t seed = 0;
    // from_chars takes no sign, so a negative seed fails here too.
    if (!ParseWhole(text, seed))
        throw Bad{"--seed needs a whole number from 0 to 18446744073709551615, not '" + text + "'"};
    return seed;
}

// Splits at the first x, so "1280x720x2" fails on its second half, "720x2". Both numbers are
// written before the range test, so w and h may have changed even when this throws.
void SizeFrom(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    const bool ok = x != std::string::npos && ParseWhole(text.substr(0, x), w) &&
                    ParseWhole(text.substr(x + 1), h);
    if (!ok || w < 64 || h < 64 || w > 16384 || h > 16384)
        throw Bad{"--size needs WIDTHxHEIGHT in pixels, each 64 to 16384, not '" + text + "'"};
}

// Only the copy of the ending is lowercased: "Shot.PNG" passes and comes back as typed.
std::string PngPathFrom(const std::string& text) {
    if (text.empty()) throw Bad{"--screenshot needs a file name"};
    const size_t dot = text.rfind('.');
    std::string ext = dot == std::string::npos ? "" : text.substr(dot);
    // tolower is undefined for negative values, which a plain char may hold; hence the cast.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png") throw Bad{"--screenshot writes PNG only: give a name ending in .png"};
    return text;
}

/// What each option that takes a value needs, for the message when it is given none.
const std::vector<std::pair<std::string, std::string>> kNeeds = {
    {"--scene", "a scene name"},     {"--seed", "a number"},          {"--frames", "a number"},
    {"--seconds", "a number"},       {"--size", "WIDTHxHEIGHT"},      {"--save-dir", "a folder"},
    {"--screenshot", "a file name"}, {"--export-sounds", "a folder"}, {"--record", "a file name"},
    {"--replay", "a file name"},
};

/// What `option` needs, or empty for a flag or an unknown name.
std::string NeedsOf(const std::string& option) {
    for (const auto& [name, needs] : kNeeds) {
        if (name == option) return needs;
    }
    return "";
}

std::string NonEmpty(const std::string& text, const char* option, const char* what) {
    if (text.empty()) throw Bad{std::string(option) + " needs " + what};
    return text;
}

/// "--name=" with nothing after the '=': the parser would take the next argument as the
/// value (`--export-sounds= --headless` would write into a folder named "--headless").
void RefuseEmptyAssignments(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() < 4 || arg.rfind("--", 0) != 0 || arg.back() != '=') continue;
        const std::string name = arg.substr(0, arg.size() - 1);
        if (const std::string needs = NeedsOf(name); !needs.empty())
            throw Bad{name + " needs " + needs};
    }
}

bool LooksLikeNumber(const std::string& arg) {
    double value = 0.0;
    const char* end = arg.data() + arg.size();
    auto [ptr, ec] = std::from_chars(arg.data(), end, value);
    return ec == std::errc() && ptr == end;
}

/// The parser's complaint about arguments it did not expect, said as one line that names the
/// first of them and the option it was most likely meant to be.
std::string Unexpected(const CLI::App& app, int argc, const char* const* argv) {
    std::vector<std::string> known;
    for (const CLI::Option* o : app.get_options()) {
        for (const std::string& n : o->get_lnames()) known.push_back("--" + n);
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.size() < 2 || arg[0] != '-' || LooksLikeNumber(arg)) continue;
        const std::string name = arg.substr(0, arg.find('='));
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        const std::string closest = ClosestName(name, known);
        return "unknown option '" + name + "'" +
               (closest.empty() ? "" : "; did you mean " + closest + "?");
    }
    const std::vector<std::string> extras = app.remaining();
    const std::string first = extras.empty() ? "" : extras.front();
    return "unexpected '" + first + "': every value follows its option";
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// Edits (insert, delete, replace one letter) from `a` to `b`.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string ClosestName(const std::string& typed, const std::vector<std::string>& names) {
    if (typed.empty()) return "";
    // A slip of a letter or two, letter case aside; more than that is another word.
    const size_t allowed = typed.size() >= 6 ? 2 : 1;
    std::string best;
    size_t bestDistance = allowed + 1;
    for (const std::string& name : names) {
        const size_t d = EditDistance(Lower(typed), Lower(name));
        if (d < bestDistance) {
            best = name;
            bestDistance = d;
        }
    }
    return best;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    Options& opt = result.options;
    CLI::App app{"Soul Arcade: a neon arena shooter. Fly, dash, fight waves, beat bosses."};
    app.name("soul-arcade");
    app.set_version_flag("--version", std::string("soul-arcade ") + SOUL_VERSION);
    app.footer(kFooter);
    std::optional<std::string> scene, seed, frames, seconds, size, saveDir, screenshot, sounds,
        record, replay;
    app.add_flag("--headless", opt.headless, "Run without a window or sound device");
    app.add_flag("--demo", opt.demo, "Play the short demo scene (in a save folder of its own)");
    app.add_flag("--fullscreen", opt.fullscreen, "Open the window fullscreen");
    app.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT (default 1280x720)")
        ->type_name("WxH");
    app.add_flag("--check-window", opt.checkWindow,
                 "Only test whether a window can be shown here: exit 0 if so, else 5");
    app.add_option("--scene", scene, "Start in this scene instead of the main menu")
        ->type_name("NAME");
    app.add_option("--seed", seed, "Seed the random generator for a repeatable run (0 to 2^64-1)")
        ->type_name("N");
    app.add_option("--frames", frames, "Run this many frames, then exit")->type_name("N");
    app.add_option("--seconds", seconds, "Run this many seconds, then exit")->type_name("S");
    app.add_option("--save-dir", saveDir, "Keep save files in this folder")->type_name("DIR");
    app.add_option("--screenshot", screenshot, "Write the last frame as a PNG file")
        ->type_name("FILE.png");
    app.add_flag("--hash", opt.hash, "Print the game state's hash when the run ends");
    app.add_option("--record", record, "Record the run's seed, scene and input to FILE")
        ->type_name("FILE");
    app.add_option("--replay", replay,
                   "Play a recorded run back, then say whether it ended in the same state")
        ->type_name("FILE");
    app.add_flag("--autoplay", opt.autoplay, "Let the autoplay bot play");
    app.add_option("--export-sounds", sounds, "Write every sound clip as WAV into DIR, then exit")
        ->type_name("DIR");

    std::vector<std::string> args;
    for (int i = argc - 1; i > 0; --i) args.emplace_back(argv[i]);  // CLI11 wants them reversed
    auto refuse = [&result](const std::string& message) {
        result.exitCode = kExitUsage;
        result.err = "soul-arcade: " + message + " (see --help)\n";
    };
    try {
        RefuseEmptyAssignments(argc, argv);
        app.parse(args);
    } catch (const Bad& bad) {
        refuse(bad.message);
        return result;
    } catch (const CLI::Success& e) {  // --help, --version
        std::ostringstream out, err;
        result.exitCode = app.exit(e, out, err);
        result.out = out.str();
        return result;
    } catch (const CLI::ExtrasError&) {
        refuse(Unexpected(app, argc, argv));
        return result;
    } catch (const CLI::ArgumentMismatch& e) {
        // "--frames: 1 required N missing": said as the value checks say it.
        const std::string what = e.what();
        const std::string name = what.substr(0, what.find(':'));
        const std::string needs = NeedsOf(name);
        refuse(needs.empty() ? what : name + " needs " + needs);
        return result;
    } catch (const CLI::ParseError& e) {
        refuse(e.what());
        return result;
    }
    try {
        // The parser hands an option the next argument even when that is another option.
        const std::vector<std::pair<const char*, const std::optional<std::string>*>> given = {
            {"--scene", &scene},
            {"--seed", &seed},
            {"--frames", &frames},
            {"--seconds", &seconds},
            {"--size", &size},
            {"--save-dir", &saveDir},
            {"--screenshot", &screenshot},
            {"--export-sounds", &sounds},
            {"--record", &record},
            {"--replay", &replay}};
        for (const auto& [option, value] : given) {
            if (*value && (*value)->rfind("--", 0) == 0)
                throw Bad{std::string(option) + " needs " + NeedsOf(option) + ", not the option " +
                          **value};
        }
        if (scene) opt.scene = NonEmpty(*scene, "--scene", "a scene name");
        if (seed) opt.seed = SeedFrom(*seed);
        if (frames) opt.frames = FramesFrom(*frames);
        if (seconds) opt.seconds = SecondsFrom(*seconds);
        if (size) {
            SizeFrom(*size, opt.width, opt.height);
            opt.sizeGiven = true;
        }
        if (saveDir) opt.saveDir = NonEmpty(*saveDir, "--save-dir", "a folder");
        if (screenshot) opt.screenshot = PngPathFrom(*screenshot);
        if (sounds) opt.exportSounds = NonEmpty(*sounds, "--export-sounds", "a folder");
        if (record) opt.record = NonEmpty(*record, "--record", "a file name");
        if (replay) opt.replay = NonEmpty(*replay, "--replay", "a file name");
        if (replay && (record || opt.autoplay))
            throw Bad{"--replay plays recorded input: it takes no --record or --autoplay"};
        if (replay && (scene || seed || frames || seconds))
            throw Bad{"--replay takes its scene, seed and length from the file"};
    } catch (const Bad& bad) {
        refuse(bad.message);
    }
    return result;
}

}  // namespace soul
