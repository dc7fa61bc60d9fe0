/*
 * Checks which scene the loading screen opens for a given saved state, and that the one-off
 * requests are cleared afterwards. Each case gets its own save folder, engine and state holder,
 * fills in the state, adds the loading screen and steps frames until the new scene is in place.
 * The state must be complete before the loading screen is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "run/LoadingScreen.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::LoadingScreen;
using soul::StatsHolder;
using soul::test::SceneFixture;

// One row of the table: the state to set, then the scene expected. Rows are filled by position, so
// the order of the fields matters.
struct Choice {
    std::string why;
    bool arcade = false;
    int sceneOverride = 0;
    bool loadEndless = false;
    int chapter = 1;
    std::string difficulty = "medium";
    std::string scene;
};

TEST(ChapterLoadingTest, TheLoadingSceneOpensTheSceneTheStateAsksFor) {
    // Rows go from the strongest rule to the weakest: arcade mode, scene override, endless
    // request, then chapter. Chapter 5 has its own scene on hard alone, and a number outside 1 to
    // 5 falls back to Endless.
    const std::vector<Choice> cases = {
        {"purgatory wins over everything", true, 3, true, 2, "hard", "ArcadeMode"},
        {"a scene override wins over endless", false, 3, true, 1, "medium", "Section3"},
        {"endless wins over the chapter", false, 0, true, 2, "medium", "Endless"},
        {"chapter 1", false, 0, false, 1, "medium", "Section1"},
        {"chapter 2", false, 0, false, 2, "hard", "Section2"},
        {"chapter 3", false, 0, false, 3, "medium", "Section3"},
        {"chapter 4", false, 0, false, 4, "hard", "Section4"},
        {"chapter 5 medium", false, 0, false, 5, "medium", "Endless"},
        {"chapter 5 easy", false, 0, false, 5, "easy", "Endless"},
        {"chapter 5 hard", false, 0, false, 5, "hard", "Section5"},
        {"chapter 6 medium", false, 0, false, 6, "medium", "Endless"},
        {"chapter 6 hard", false, 0, false, 6, "hard", "Endless"},
        {"a damaged chapter number", false, 0, false, -2, "medium", "Endless"},
    };
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.why);
        // Created before the fixture so that it is removed after it, once the engine no longer
        // uses the folder.
        soul::test::TempFolder dir;
        SceneFixture fx;
        StartSaveStore(fx.engine(), dir.path());
        for (const char* name : {"ArcadeMode", "Section1", "Section2", "Section3", "Section4",
                                 "Section5", "Endless"}) {
            // Empty scenes are enough, as the test looks only at the name of the scene that ends
            // up open.
            fx.engine().RegisterScene(name, [](Scene&) {});
        }
        StatsHolder* stats = nullptr;
        fx.Build([&](Scene& s) {
            stats = &s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
            stats->upgrades = {{"health", 0, 0, {{0, 10, 0, 0, ""}}, ""}};
            stats->weaponRefs = {{"standard", true, true, 0, 1, 0, {{}, {}}, "", "", {}, {}}};
        });
        stats->Arcade = c.arcade;
        stats->sceneOverride = c.sceneOverride;
        stats->loadEndless = c.loadEndless;
        stats->chapter = c.chapter;
        stats->difficulty = c.difficulty;
        fx.Create("LoadingScreen").AddComponent<LoadingScreen>();

        // The load must not finish within the loading screen's first frame; two more frames are
        // then allowed for the switch.
        fx.Frames(1);
        EXPECT_EQ(fx.scene().name(), "Test") << "loads in the background, not at once";
        fx.Frames(2);
        EXPECT_EQ(fx.scene().name(), c.scene);
        // The one-off requests are used up; the purgatory mode leaves them for later.
        if (!c.arcade) {
            EXPECT_EQ(stats->sceneOverride, 0);
            // An endless request is used up only when it had its turn: with override 3 it stays
            // true for the next load, with override 0 it is cleared.
            EXPECT_EQ(stats->loadEndless, c.loadEndless && c.sceneOverride != 0);
        }
        // The holder is static, so it is dropped here to let the next case create its own.
        StatsHolder::instance.reset();
    }
}

}  // namespace
