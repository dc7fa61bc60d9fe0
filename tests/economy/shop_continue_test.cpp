#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "economy/ContinueFromShop.h"
#include "economy/ShopItem.h"
#include "economy/ShopTestScene.h"
#include "platform/store/SaveFileStore.h"
#include "run/GameChanger.h"

namespace {

using namespace platform;
using soul::ContinueFromShop;
using soul::GameChanger;
using soul::ShopItem;
using soul::StatsHolder;
using soul::test::ShopTestScene;

TEST(ShopContinueTest, AFinishedChapterGoesToTheLoadingScreenADeathReplaysTheChapter) {
    struct Case {
        int thisChapter;
        int chapter;  // the state's; the purification moved it on
        const char* expected;
    };
    // A state chapter ahead of the arena's means the chapter was finished; an equal one means the
    // ship died, and the same scene is loaded again.
    const Case cases[] = {{2, 3, "LoadingScreen"}, {2, 2, "Section2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ShopTestScene t(40);
        Engine& engine = t.fx.engine();
        engine.RegisterScene("LoadingScreen", [](Scene&) {});
        ContinueFromShop* leave = nullptr;
        t.fx.Build(
            [&](Scene& s) {
                s.CreateObject("Arena").AddComponent<GameChanger>().thisChapter = c.thisChapter;
                leave = &s.CreateObject("Continue").AddComponent<ContinueFromShop>();
            },
            "Section2");
        t.fx.Frames(1);
        // Set after the first frame, so nothing done at scene start can overwrite it.
        t.stats->chapter = c.chapter;
        t.stats->soulsBanked = 40;
        leave->Continue();
        t.fx.Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), c.expected);
        SaveFileStore reader(t.dir.path());
        EXPECT_EQ(std::get<int>(*reader.Find(StatsHolder::kStoryFile, "chapter")), c.chapter);
        EXPECT_EQ(std::get<int>(*reader.Find(StatsHolder::kStoryFile, "soulsBanked")), 40);
    }
}

TEST(ShopContinueTest, AShopOfItsOwnSceneLeavesThroughTheLoadingScreen) {
    ShopTestScene t;
    t.fx.engine().RegisterScene("LoadingScreen", [](Scene&) {});
    // No arena is added here, so there is no chapter to replay.
    t.fx.Create("Continue").AddComponent<ContinueFromShop>().Continue();
    t.fx.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoadingScreen");
}

TEST(ShopContinueTest, TheEndlessButtonOpensTheEndlessScene) {
    ShopTestScene t;
    t.fx.engine().RegisterScene("Endless", [](Scene& s) { s.CreateObject("Arena"); });
    t.shop->LoadGame();
    t.fx.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Endless");
}

// The purchase must reach the disk by itself: the game may be killed before anyone leaves
// the shop or the frame ends.
TEST(ShopContinueTest, APurchaseSurvivesAKillRightAfterTheBuy) {
    // Created before the fork so that both processes share it.
    int bought[2];
    ASSERT_EQ(pipe(bought), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ShopTestScene t(250);
        ShopItem laser = ShopItem::Of("laser", true);
        const bool ok = t.shop->Buy(laser, laser.NextPrice());
        // Hand the save folder over, then die without a frame end, a quit or a destructor.
        const std::string msg = (ok ? "1" : "0") + t.dir.path();
        // A failed write exits normally, which the parent's check for death by signal reports.
        if (write(bought[1], msg.data(), msg.size()) != static_cast<ssize_t>(msg.size())) _exit(1);
        close(bought[1]);
        // This signal can't be caught, so no cleanup code gets a chance to save.
        raise(SIGKILL);
        _exit(2);
    }
    // The parent must close its own write end, or the read loop would never see the end of the
    // data.
    close(bought[1]);
    std::string msg;
    char buf[512];
    for (ssize_t n; (n = read(bought[0], buf, sizeof buf)) > 0;)
        msg.append(buf, static_cast<size_t>(n));
    close(bought[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GT(msg.size(), 1u);
    EXPECT_EQ(msg[0], '1');
    const std::string folder = msg.substr(1);

    {
        SaveFileStore reader(folder);
        const auto level = reader.Find(StatsHolder::kStoryFile, "laserLevel");
        const auto souls = reader.Find(StatsHolder::kStoryFile, "soulsBanked");
        ASSERT_TRUE(level && souls) << "the purchase never reached the disk";
        EXPECT_EQ(std::get<int>(*level), 1);
        // 250 souls less the laser's first price of 100.
        EXPECT_EQ(std::get<int>(*souls), 150);
    }
    // The child died without running destructors, so the parent removes its folder.
    std::filesystem::remove_all(folder);
}

}  // namespace
