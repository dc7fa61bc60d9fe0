/*
 * Exercises the ship as the game scenes carry it: its wiring, steering by tap, exhaust and death.
 * The tests load a scene through the fixture, which returns the live ship after two frames, then
 * act on it by input, velocity or damage and step time before reading the result. Static instances
 * link the ship with the arena controller and the pools.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/TempFolder.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "ship/BaseWeapon.h"
#include "ship/ShipMain.h"
#include "ship/ShipThruster.h"
#include "ship/ShipTimeSheild.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

class ShipTemplateTest : public ::testing::Test {
  protected:
    ShipTemplateTest() { StartGameContent(fx, dir.path()); }
    // The holder outlives scenes, so it is cleared here to give the next test a new game.
    ~ShipTemplateTest() override { StatsHolder::instance.reset(); }

    ShipMain& Load(const std::string& scene) {
        fx.engine().LoadSceneNow(scene);
        fx.Frames(2);
        // The fatal ASSERT macros work only in functions returning void, hence EXPECT. The
        // returned reference belongs to the loaded scene, so fetch it again after each load.
        EXPECT_TRUE(ShipMain::instance);
        return *ShipMain::instance;
    }

    TempFolder dir;
    SceneFixture fx;
};

TEST_F(ShipTemplateTest, EveryGameSceneCarriesTheShipWiredToItsParts) {
    for (const std::string name : {"Section1", "Sandbox"}) {
        SCOPED_TRACE(name);
        ShipMain& ship = Load(name);
        EXPECT_EQ(ship.gameObject().tag, "PLAYER");
        EXPECT_EQ(GameChanger::instance->sm.get(), &ship);
        ASSERT_GE(ship.weaponsList.size(), 2u);
        EXPECT_EQ(ship.weaponsList[0]->myName, "escape");
        EXPECT_EQ(ship.weaponsList[1]->myName, "stunned");
        // This checks both directions: the active weapon is enabled and all others are not. With
        // no active weapon, every one has to be off.
        for (const auto& w : ship.weaponsList) EXPECT_EQ(w->enabled(), w == ship.activeWeapon);
        ASSERT_TRUE(ship.myColl && ship.mySR && ship.spawnPoint && ship.bloodSpawn);
        ASSERT_TRUE(ship.myAnim && ship.myRB && ship.timeSheild && ship.deathBurst);
        // The collider fits the hull's picture: about a unit across.
        auto* circle = dynamic_cast<CircleCollider2D*>(ship.myColl.get());
        ASSERT_TRUE(circle);
        EXPECT_GT(circle->radius(), 0.3f);
        EXPECT_LT(circle->radius(), 0.6f);
        EXPECT_EQ(ship.health(), ship.maxHealth);
    }
}

TEST_F(ShipTemplateTest, SandboxTapSteersTheShipAndMarksTheTap) {
    ShipMain& ship = Load("Sandbox");
    // The controls hand the tap to whichever weapon is active; the stunned one steers too.
    if (!ship.activeWeapon) ship.SwitchWeapons(ShipMain::kStunned);
    const vec2 start(ship.transform().position());
    fx.Tap(vec2(1100, 360));  // right of the ship, at the screen's middle height
    fx.Step(0.3f);
    EXPECT_EQ(ship.activeWeapon->myName, "standard");  // a new game's gun dashes to the tap
    EXPECT_GT(ship.transform().position().x, start.x + 0.2f);
    EXPECT_NEAR(ship.transform().up().x, 1.0f, 0.2f);
    int marks = 0;
    // A pool keeps switched-off copies for reuse and may have empty slots, so only live, active
    // ones count as marks.
    for (const auto& copy : PoolManager::instance->pools["clicks"].poolList)
        marks += copy && copy->activeSelf() ? 1 : 0;
    EXPECT_EQ(marks, 1);
}

TEST_F(ShipTemplateTest, ExhaustTrailsBehindTheShipsMotion) {
    ShipMain& ship = Load("Section1");
    auto* thruster = ship.gameObject().GetComponentInChildren<ShipThruster>();
    ASSERT_TRUE(thruster && thruster->exhaust);
    const float idle = thruster->exhaust->rateOverTime;
    // Without drag the speed of 6 is not worn away before the exhaust is read.
    ship.myRB->SetDrag(0.0f);
    ship.myRB->SetVelocity(vec2(0, -6));  // sliding backwards, nose still up
    fx.Frames(2);
    // The nozzle still points up while the ship slides down, so it is turned by the motion and not
    // by the hull's heading alone.
    EXPECT_NEAR(thruster->transform().up().y, 1.0f, 1e-3f);
    EXPECT_GT(thruster->exhaust->rateOverTime, idle);
    EXPECT_GT(thruster->exhaust->particleCount(), 0);
}

TEST_F(ShipTemplateTest, DeathBurstsFadesAndSwitchesTheShipOff) {
    ShipMain& ship = Load("Section1");
    // Taken while the ship is alive: the object is later switched off, not destroyed, so it can
    // still be asked for its state.
    GameObject& obj = ship.gameObject();
    ship.InflictDamage(vec2(1, 0), 1000.0f);
    EXPECT_TRUE(ShipMain::dead);
    // The death runs in two stages: at 0.9 s the hull's picture is gone but the object still
    // works, and by 1.9 s the object itself is off. Switching it off at once would fail the first
    // check.
    fx.Step(0.9f);
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_FALSE(ship.mySR->enabled());
    fx.Step(1.0f);
    EXPECT_FALSE(obj.activeSelf());
    EXPECT_TRUE(FindGameObject("ShipDeathBurst"));
    fx.Step(2.0f);  // the scene goes on without its ship
}

}  // namespace
}  // namespace soul::test
