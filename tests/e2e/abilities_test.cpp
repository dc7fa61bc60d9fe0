#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/PerkManager.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/PoolManager.h"
#include "ship/AutoTurret.h"
#include "ship/BaseWeapon.h"
#include "ship/Bullet.h"
#include "ship/FuelCounter.h"
#include "ship/ShipMace.h"
#include "ship/ShipMain.h"
#include "ship/ShipTimeSheild.h"
#include "ship/SpinningTurret.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

class GameScene : public ::testing::Test {
  protected:
    GameScene() : fx(5, 1.0f / 30.0f) { StartGameContent(fx, dir.path()); }
    ~GameScene() override { StatsHolder::instance.reset(); }

    /// Opens `scene` and closes its tutorial as the player does.
    void Play(const std::string& scene) {
        fx.engine().LoadSceneNow(scene);
        fx.Step(0.5f);
        GameObject* close = FindGameObject("GOT IT");
        ASSERT_NE(close, nullptr);
        fx.Tap(close->GetComponent<RectTransform>()->GetScreenRect().center());
    }

    TempFolder dir;
    SceneFixture fx;
};

TEST_F(GameScene, PurgatorysMaceAndTurretsRideWithTheShipAndClearWavesOnTheirOwn) {
    Play("ArcadeMode");
    PerkManager& perks = *PerkManager::instance;
    for (const char* name : {"mace", "precision turret", "spinning turret"})
        perks.GetPerk(name).enabled = true;
    perks.ActivateOneShotPerks();
    ShipMain& ship = *ShipMain::instance;
    // The ship's own gun is silenced: whatever dies, the perks killed.
    // (also in the table, which a weapon reads again when it comes back after a stun).
    ASSERT_TRUE(ship.activeWeapon && ship.activeWeapon->myStats);
    for (auto& level : StatsHolder::instance->weaponsDict[ship.activeWeapon->myName].stats)
        level.rateOfFire = 100.0f;
    ship.activeWeapon->myStats->rateOfFire = 100.0f;

    const EventController& waves = *EventController::instance;
    const int firstWave = waves.waveNumber;
    int turretShots = 0;
    for (int frame = 0; frame < 30 * 90 && waves.waveNumber < firstWave + 2; ++frame) {
        ship.invinsible = true;
        fx.Frames(1);
        const vec2 at(ship.transform().position());
        std::vector<Component*> riders;
        for (auto* c : FindObjectsOfType<ShipMace>()) riders.push_back(c);
        for (auto* c : FindObjectsOfType<AutoTurret>()) riders.push_back(c);
        for (auto* c : FindObjectsOfType<SpinningTurret>()) riders.push_back(c);
        ASSERT_EQ(riders.size(), 3u);
        for (Component* c : riders) {
            // Within the ship's own creep of one frame.
            ASSERT_NEAR(glm::distance(vec2(c->transform().position()), at), 0.0f, 0.3f)
                << c->gameObject().name << " on frame " << frame;
        }
        for (const auto& o : PoolManager::instance->pools["bullets"].poolList) {
            if (o && o->activeSelf() && o->GetComponent<Bullet>()->myStats.rateOfFire != 100.0f)
                ++turretShots;
        }
    }
    EXPECT_GE(waves.waveNumber, firstWave + 2) << "two waves cleared by the perks alone";
    EXPECT_GT(turretShots, 0);
}

TEST_F(GameScene, TheFirstChaptersShieldSlowsTheGameAsARunnerClosesInAndDrainsTheGauge) {
    Play("Section1");
    ShipMain& ship = *ShipMain::instance;
    const ShipTimeSheild& sheild = *ship.timeSheild;
    const FuelCounter& gauge = *FuelCounter::instance;
    bool slowed = false;
    float nearest = 100.0f;
    for (int frame = 0; frame < 30 * 30 && !slowed; ++frame) {
        ship.invinsible = true;
        fx.Frames(1);
        nearest = 100.0f;
        for (const auto& e : EnemyManager::instance->enemiesOnScreenScripts) {
            if (e && e->enemyType == "runner")
                nearest = std::min(nearest, glm::distance(vec2(e->transform().position()),
                                                          vec2(ship.transform().position())));
        }
        slowed = sheild.active;
    }
    ASSERT_TRUE(slowed) << "a runner came within reach";
    EXPECT_LT(nearest, ShipTimeSheild::kRadius + 1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
    const float full = gauge.fuel();
    int frames = 0;
    for (; frames < 9 && sheild.active; ++frames) fx.Frames(1);
    ASSERT_GE(frames, 3) << "it holds a while";
    EXPECT_LT(gauge.fuel(), full - 0.9f * frames / 30.0f) << "paid in real time";
    // The bar is drawn before the shield pays for its frame.
    EXPECT_NEAR(gauge.transform().localScale().x, gauge.fuel() / gauge.maxFuel, 0.04f)
        << "the bar shows it";
}

}  // namespace
}  // namespace soul::test
