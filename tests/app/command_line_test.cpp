#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ExitCode.h"

namespace soul::test {
namespace {

CommandLine Parse(std::vector<std::string> args) {
    // Element 0 is the program name, as in main, so the real arguments start at index 1. The
    // pointers borrow from args, which lives until the call returns, and argv has no closing null:
    // only the count bounds it.
    std::vector<const char*> argv = {"soul-arcade"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, BadInputIsAUsageErrorWithOnePlainLine) {
    struct Case {
        std::vector<std::string> args;
        std::string says;  // part of the message
    };
    const std::vector<Case> cases = {
        {{"--frames", "-5"}, "--frames needs a whole number of 0 or more, not '-5'"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number"},
        {{"--seconds", "abc"}, "--seconds needs a number of 0 or more, not 'abc'"},
        {{"--seconds", "-1"}, "--seconds needs a number"},
        {{"--seconds", "inf"}, "--seconds needs a number"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "not '18446744073709551616'"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--scene", ""}, "--scene needs a scene name"},
        {{"--export-sounds", ""}, "--export-sounds needs a folder"},
        {{"--save-dir", ""}, "--save-dir needs a folder"},
        {{"--screenshot", "x.jpg"}, "PNG only"},
        {{"--screenshot", "shot"}, "PNG only"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--size", "700"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x900"}, "--size needs WIDTHxHEIGHT"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--replay", "r", "--seed", "3"}, "--replay takes its scene, seed and length"},
        {{"--replay", "r", "--frames", "3"}, "--replay takes its scene, seed and length"},
        {{"--replay", "r", "--record", "s"}, "--replay plays recorded input"},
        {{"--replay", "r", "--autoplay"}, "--replay plays recorded input"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a number"},
        {{"--save-dir", "--headless"}, "--save-dir needs a folder"},
        // A near miss is named, whatever follows it.
        {{"--scen", "Section1"}, "unknown option '--scen'; did you mean --scene?"},
        {{"--headless", "--fulscreen"}, "unknown option '--fulscreen'; did you mean --fullscreen?"},
        {{"--savedir=/tmp/x"}, "unknown option '--savedir'; did you mean --save-dir?"},
        {{"Section1"}, "unexpected 'Section1'"},
        // An empty value given with '=' never takes the next option as its value.
        {{"--export-sounds=", "--headless"}, "--export-sounds needs a folder"},
        {{"--save-dir=", "--headless"}, "--save-dir needs a folder"},
        {{"--scene=", "--demo"}, "--scene needs a scene name"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = Parse(c.args);
        const std::string what = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        ASSERT_TRUE(cl.exitCode) << what;
        EXPECT_EQ(*cl.exitCode, kExitUsage) << what;
        EXPECT_NE(cl.err.find(c.says), std::string::npos) << what << " said: " << cl.err;
        // One line of the program's own, no numeric range text from the parser's validators.
        EXPECT_EQ(cl.err.rfind("soul-arcade: ", 0), 0u) << what << " said: " << cl.err;
        EXPECT_EQ(cl.err.find('\n'), cl.err.size() - 1) << what << " said: " << cl.err;
        EXPECT_LT(cl.err.size(), 200u) << what << " said: " << cl.err;
    }
}

TEST(CommandLine, GoodInputIsReadExactly) {
    // Frames of 0 is a value that was given, distinct from no --frames at all, which the bare
    // parse below leaves unset. "Shot.PNG" shows that the PNG check accepts capitals and that the
    // name keeps its case.
    const CommandLine cl =
        Parse({"--headless", "--seed", "18446744073709551615", "--frames", "0", "--seconds", "2.5",
               "--scene", "Section1", "--size", "700x900", "--screenshot", "Shot.PNG", "--hash",
               "--record", "run.replay", "--autoplay"});
    ASSERT_FALSE(cl.exitCode) << cl.err;
    const Options& o = cl.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.scene, "Section1");
    EXPECT_EQ(o.width, 700);
    EXPECT_EQ(o.height, 900);
    EXPECT_EQ(o.screenshot, "Shot.PNG");
    EXPECT_TRUE(o.hash);
    EXPECT_EQ(o.record, "run.replay");
    EXPECT_TRUE(o.autoplay);

    const CommandLine bare = Parse({});
    ASSERT_FALSE(bare.exitCode);
    EXPECT_FALSE(bare.options.seed);
    EXPECT_FALSE(bare.options.frames);
    EXPECT_EQ(bare.options.width, 1280);
}

TEST(CommandLine, TheClosestNameIsANearMissOnly) {
    const std::vector<std::string> scenes = {"Section1", "Section2", "Bestiary", "MainMenu"};
    struct Case {
        std::string typed;
        std::string closest;  // empty: none is close
    };
    const std::vector<Case> cases = {
        {"bestiary", "Bestiary"},
        {"Bestary", "Bestiary"},
        {"section2", "Section2"},
        {"Sektion1", "Section1"},
        {"mainmenu", "MainMenu"},
        {"Shop", ""},
        {"Beast", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ClosestName(c.typed, scenes), c.closest) << c.typed;
}

TEST(CommandLine, HelpListsTheKeysTheExitCodesAndHowLongHeadlessRuns) {
    const CommandLine cl = Parse({"--help"});
    ASSERT_TRUE(cl.exitCode);
    EXPECT_EQ(*cl.exitCode, kExitOk);
    for (const char* text :
         {"Ctrl+Q", "Escape", "F11", "Alt+Enter", "F3", "H ", "Exit codes",
          "lasts 5 s (300 frames)", "143", "--version", "--hash", "--record", "--replay"}) {
        EXPECT_NE(cl.out.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace soul::test
