#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/snake/SnakeHead.h"
#include "enemies/BaseEnemy.h"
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

/// A whole first chapter as a player who kills everything in sight plays it: every wave is
/// cleared as its enemies show up, so each must hand over to the next, the snake must come,
/// and its death must end the chapter. A wave that counts an enemy the player can never
/// reach (never spawned, stuck outside the walls) stalls the run here.
TEST(SectionRunTest, EveryWaveOfTheFirstChapterClearsIntoTheSnakeAndThePurification) {
    for (const uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempFolder dir;
        SceneFixture fx(seed, 1.0f / 30.0f);
        ASSERT_TRUE(EnterFirstChapter(fx, dir.path()));

        EventController& ec = *EventController::instance;
        ASSERT_TRUE(ec.wm && !ec.wm->thisRun.empty());
        const int waves = static_cast<int>(ec.wm->thisRun.size());
        StatsHolder& stats = *StatsHolder::instance;
        ASSERT_EQ(stats.chapter, 1);

        int wave = ec.waveNumber;
        float sinceWave = 0.0f;
        bool snakeSeen = false;
        for (int frame = 0; frame < 30 * 60 * 15 && stats.chapter == 1; ++frame) {
            if (ShipMain::instance) ShipMain::instance->invinsible = true;
            EnemyManager& register_ = *EnemyManager::instance;
            const GameChanger& arena = *GameChanger::instance;
            for (size_t i = 0; i < register_.enemiesOnScreen.size(); ++i) {
                Ref<GameObject> enemy = register_.enemiesOnScreen[i];
                if (!enemy || !enemy->activeInHierarchy()) continue;
                if (enemy->GetComponent<SnakeHead>()) snakeSeen = true;
                // The player's guns reach only what has come inside the walls, if only just (a
                // head that pins the ship in a corner straddles the wall's line).
                constexpr float kReach = 1.0f;
                const vec2 at = vec2(enemy->transform().position());
                if (std::abs(at.x) > arena.width / 2 + kReach ||
                    std::abs(at.y) > arena.height / 2 + kReach)
                    continue;
                register_.HitEnemy(*enemy, 50.0f, 0.0f, 0.0f, vec2(0.0f));
            }
            fx.Frames(1);
            if (ec.waveNumber != wave) {
                wave = ec.waveNumber;
                sinceWave = 0.0f;
            }
            // Game time: slow motion (the time shield, a grip's escape) is no stall.
            sinceWave += Time::deltaTime;
            ASSERT_LT(sinceWave, 240.0f)
                << "wave " << wave << " of " << waves << " stalls with "
                << EnemyManager::instance->enemyCounter << " enemies counted and "
                << EnemyManager::instance->enemiesOnScreen.size() << " registered";
        }
        EXPECT_TRUE(snakeSeen) << "the run reached its boss wave";
        EXPECT_EQ(stats.chapter, 2) << "the purification moved the chapter on";
        EXPECT_FALSE(ShipMain::dead);
        StatsHolder::instance.reset();
    }
}

}  // namespace
}  // namespace soul::test
