#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "economy/CoinScript.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"
#include "platform/store/TempFolder.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

struct KindTally {
    int kills = 0;
    int coinsDropped = 0;
    int coinsOwed = 0;
    int soulsDropped = 0;
    int soulsBanked = 0;
};

/// A dropped coin the test follows until it goes back to its pool.
struct Tracked {
    Ref<GameObject> coin;
    std::string kind;
    int value = 0;
    vec2 lastAt{0.0f};
};

std::vector<GameObject*> ActiveCoins() {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& c : PoolManager::instance->pools["coins"].poolList) {
        if (c && c->activeSelf()) out.push_back(c.get());
    }
    return out;
}

/// The first chapter's waves as a player plays them who shoots everything that comes inside
/// the walls and then flies over every coin on the field: each kill must drop its kind's
/// coins plus the "soulDrop" upgrade, and every coin must reach the ship, so the souls
/// banked per kind are what the kills dropped.
TEST(SectionSoulsTest, EveryKillOfTheFirstChapterDropsItsCoinsAndTheyReachTheShip) {
    for (const uint64_t seed : {5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempFolder dir;
        SceneFixture fx(seed, 1.0f / 30.0f);
        ASSERT_TRUE(EnterFirstChapter(fx, dir.path()));

        EventController& ec = *EventController::instance;
        ASSERT_TRUE(ec.wm && !ec.wm->thisRun.empty());
        const int bossWave = static_cast<int>(ec.wm->thisRun.size()) - 1;
        StatsHolder& stats = *StatsHolder::instance;
        const int bonus = static_cast<int>(std::trunc(stats.GetUpgradeStat("soulDrop", 1)));
        const int soulsAtStart = stats.soulsBanked;

        std::map<std::string, KindTally> kinds;
        std::vector<Tracked> coins;
        for (int frame = 0; frame < 30 * 60 * 12 && ec.waveNumber < bossWave; ++frame) {
            ShipMain& ship = *ShipMain::instance;
            ship.invinsible = true;
            EnemyManager& register_ = *EnemyManager::instance;
            const GameChanger& arena = *GameChanger::instance;
            for (size_t i = 0; i < register_.enemiesOnScreen.size(); ++i) {
                Ref<GameObject> enemy = register_.enemiesOnScreen[i];
                if (!enemy || !enemy->activeInHierarchy()) continue;
                BaseEnemy* e = enemy->GetComponent<BaseEnemy>();
                if (!e || !e->alive) continue;
                const vec2 at = vec2(enemy->transform().position());
                if (std::abs(at.x) > arena.width / 2 || std::abs(at.y) > arena.height / 2) continue;
                std::vector<GameObject*> lying = ActiveCoins();
                register_.HitEnemy(*enemy, 1000.0f, 0.0f, 0.0f, vec2(0.0f));
                if (e->alive) continue;
                KindTally& k = kinds[e->enemyType];
                ++k.kills;
                k.coinsOwed += std::max(0, e->coins + bonus);
                for (GameObject* c : ActiveCoins()) {
                    if (std::find(lying.begin(), lying.end(), c) != lying.end()) continue;
                    const int value = c->GetComponent<CoinScript>()->value;
                    ++k.coinsDropped;
                    k.soulsDropped += value;
                    coins.push_back({c, e->enemyType, value, vec2(c->transform().position())});
                }
            }
            // Over the nearest coin still lying, as a player flies to it.
            GameObject* nearest = nullptr;
            float best = 1e9f;
            const vec2 shipAt = vec2(ship.transform().position());
            for (const Tracked& t : coins) {
                if (!t.coin || !t.coin->activeSelf()) continue;
                const float d = glm::length(vec2(t.coin->transform().position()) - shipAt);
                if (d < best) best = d, nearest = t.coin.get();
            }
            if (nearest) ship.transform().SetPosition(nearest->transform().position());

            const int banked = stats.soulsBanked;
            for (Tracked& t : coins) {
                if (t.coin && t.coin->activeSelf()) t.lastAt = vec2(t.coin->transform().position());
            }
            fx.Frames(1);
            // A coin gone this frame was taken if the ship stood on it.
            int taken = 0;
            const vec2 now = vec2(ShipMain::instance->transform().position());
            for (auto it = coins.begin(); it != coins.end();) {
                if (it->coin && it->coin->activeSelf()) {
                    ++it;
                    continue;
                }
                if (glm::length(it->lastAt - now) < 2.0f) {
                    kinds[it->kind].soulsBanked += it->value;
                    taken += it->value;
                }
                it = coins.erase(it);
            }
            ASSERT_EQ(stats.soulsBanked - banked, taken) << "only the coins the ship stood on bank";
        }
        ASSERT_EQ(ec.waveNumber, bossWave) << "the waves ran to the boss";
        ASSERT_FALSE(kinds.empty());
        int dropped = 0;
        for (const auto& [kind, k] : kinds) {
            SCOPED_TRACE(kind + ": " + std::to_string(k.kills) + " kills");
            EXPECT_EQ(k.coinsDropped, k.coinsOwed) << "each kill drops its coins and the bonus";
            EXPECT_EQ(k.soulsBanked, k.soulsDropped) << "every coin dropped reaches the ship";
            dropped += k.soulsDropped;
        }
        EXPECT_EQ(stats.soulsBanked - soulsAtStart, dropped);
        StatsHolder::instance.reset();
    }
}

int LyingSouls() {
    int souls = 0;
    for (GameObject* c : ActiveCoins()) souls += c->GetComponent<CoinScript>()->value;
    return souls;
}

/// The snake's death pours its coins out segment by segment while the purification already
/// slows the game and then takes the ship away: what still lies on the field then is banked
/// with the reward, so the end screen's tally counts the boss's drop too.
TEST(SectionSoulsTest, TheSnakesDropStillLyingAtTheChaptersEndIsBanked) {
    TempFolder dir;
    SceneFixture fx(3, 1.0f / 30.0f);
    StartGameContent(fx, dir.path());
    fx.engine().LoadSceneNow("SnakeFight");
    StatsHolder& stats = *StatsHolder::instance;
    int lying = 0, banked = 0;
    bool shipGone = false;
    for (int frame = 0; frame < 30 * 180 && !shipGone; ++frame) {
        lying = LyingSouls();
        banked = stats.soulsBanked;
        // The fight as it runs at full speed: the time shield would slow the snake's passes.
        if (ShipMain::instance) ShipMain::instance->overrideTimeSheild = true;
        fx.Frames(1);
        shipGone = ShipMain::instance && !ShipMain::instance->gameObject().activeSelf();
    }
    ASSERT_TRUE(shipGone) << "the snake died and the purification took the ship";
    EXPECT_GE(lying, 7 * 12 * 3) << "seven segments' pennies at least lay on the field";
    EXPECT_EQ(LyingSouls(), 0);
    EXPECT_EQ(stats.soulsBanked - banked, lying);
    fx.Step(2.5f);
    EXPECT_EQ(stats.soulsBanked, banked + lying + 1000);
    StatsHolder::instance.reset();
}

}  // namespace
}  // namespace soul::test
