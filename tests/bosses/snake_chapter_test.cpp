#include <gtest/gtest.h>

#include "bosses/snake/SnakeHead.h"
#include "economy/PurificationManager.h"
#include "platform/core/Core.h"
#include "platform/store/TempFolder.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// The first chapter from the loading card to its end: the tutorial is tapped away, the title
/// card plays, the run goes straight on to its boss wave (the waves before it have their
/// own tests), the player's shots (the test's input) wear the snake down, and its death
/// ends the chapter in the purification.
TEST(SnakeChapterTest, KillingTheSnakeEndsTheFirstChapterWithItsReward) {
    TempFolder dir;
    SceneFixture fx(5, 1.0f / 30.0f);
    ASSERT_TRUE(EnterFirstChapter(fx, dir.path()));
    EventController* ec = EventController::instance.get();
    ASSERT_TRUE(ec && ec->wm && !ec->wm->thisRun.empty());
    const int boss = static_cast<int>(ec->wm->thisRun.size()) - 1;
    ec->waveNumber = boss;  // the run's first wave to start is its last
    for (int i = 0; i < 30 * 15 && ec->waveNumber == boss; ++i) fx.Frames(1);
    ASSERT_EQ(ec->waveNumber, boss + 1) << "the title card has played and the run begun";
    EXPECT_FALSE(GameChanger::instance->paused);
    fx.Frames(1);
    SnakeHead* snake = FindObjectOfType<SnakeHead>();
    ASSERT_TRUE(snake) << "the last wave of the first chapter brings the snake";
    Ref<GameObject> head = &snake->gameObject();
    EXPECT_GE(snake->number_of_segments, 10);
    ASSERT_TRUE(ShipMain::instance);
    ShipMain::instance->invinsible = true;  // the test's pilot does not dodge

    StatsHolder& stats = *StatsHolder::instance;
    ASSERT_EQ(stats.chapter, 1);
    int phasesSeen = 0;
    for (int frame = 0; frame < 120 * 30 && stats.chapter == 1; ++frame) {
        if (head && snake->phase < 4) {
            EnemyManager::instance->HitEnemy(*head, 2.0f, 1.0f, 0.0f, vec2(0.0f));
            phasesSeen |= 1 << snake->phase;
        }
        fx.Frames(1);
    }
    EXPECT_EQ(phasesSeen, (1 << 1) | (1 << 2) | (1 << 3)) << "green, red, then the skeleton";
    EXPECT_EQ(stats.chapter, 2) << "the purification moved the chapter on";
    EXPECT_TRUE(stats.chapterDisplay);
    // The snake's last drops reach the ship until it leaves, after the slow motion and the
    // fade; the reward comes two seconds later.
    fx.Step(1.0f + 5.0f + 1.0f);
    EXPECT_FALSE(ShipMain::instance->gameObject().activeSelf());
    const int before = stats.soulsBanked;
    fx.Step(1.5f);
    EXPECT_EQ(stats.soulsBanked, before + PurificationManager::kReward);
    EXPECT_FALSE(head) << "the snake is gone";
    StatsHolder::instance.reset();
}

}  // namespace
}  // namespace soul::test
