/*
 * Brings the ship against the snake's head or a tail segment and checks what follows: a grip, a
 * stun with its damage and throw, or a count of close segments. PrepareShip must run before a
 * contact whose stun is to be read, as it adds the weapon that a stun makes active. Snake runs its
 * first frames in state still; a test then moves the ship or head into place and steps a frame or
 * two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/SnakeScene.h"
#include "ship/Stunned.h"

namespace soul::test {
namespace {

using namespace platform;

/// The ship with room for a big hit and the stunned weapon, so a stun's length shows.
Stunned& PrepareShip(ShipMain& ship) {
    StatsHolder& stats = *StatsHolder::instance;
    stats.upgrades.push_back({"escape", 0, 1, {{0, 3.0f, 3.0f, 0, ""}}, ""});
    stats.upgradeDict.Fill();
    ship.maxHealth = 100.0f;
    ship.RefillHealth(100.0f);
    auto& stunned = ship.gameObject().AddComponent<Stunned>();
    stunned.myName = ShipMain::kStunned;
    stunned.SetEnabled(false);
    ship.weaponsList.emplace_back(&stunned);
    return stunned;
}

TEST(SnakeContactTest, TheHeadGripsInFollowAndStunsInAnAttack) {
    for (const char* state : {"follow", "charge", "tailSpin"}) {
        SCOPED_TRACE(state);
        SnakeScene s;
        ShipMain& ship = *s.es.ship;
        PrepareShip(ship);
        // Facing down at the ship from just out of reach; the fangs come first.
        SnakeHead& head = s.Snake({0.0f, 3.0f}, 10, 180.0f, [&](SnakeHead& h) {
            h.fSpeed = 0.0f;
            h.gripStrength = 1.5f;
        });
        head.attackID = state;
        head.miscCounter = 5.2f;  // an attack between its moves: nothing changes but contact
        // Moved only now, after Snake's 16 frames at a distance, so the first touch happens in the
        // state under test.
        head.transform().SetPosition(vec3(0.0f, 1.6f, 0.0f));
        s.es.fx.Frames(2);
        if (std::string(state) == "follow") {
            EXPECT_EQ(ship.gripEnemy.get(), &head.gameObject());
            EXPECT_EQ(head.grip, 1.5f);
            EXPECT_TRUE(head.touching);
            EXPECT_EQ(ship.health(), 100.0f);
        } else {
            EXPECT_EQ(head.grip, 0.0f);
            EXPECT_EQ(ship.activeWeapon.get(), ship.FindWeapon(ShipMain::kStunned));
            // The ship loses 0.4 of the damage dealt: 50 costs 20 and leaves 80.
            EXPECT_FLOAT_EQ(ship.health(), 100.0f - 50.0f * 0.4f) << "stun damage 50";
        }
    }
}

TEST(SnakeContactTest, ATailTouchStunsWithForceFiftyDamageOneForOneSecond) {
    SnakeScene s;
    ShipMain& ship = *s.es.ship;
    Stunned& stunned = PrepareShip(ship);
    // Facing up away from the ship, the tail hanging down beside it.
    SnakeHead& head = s.Snake({6.0f, 3.0f}, 10, 0.0f);
    snakeTail& segment = *head.snake_tail_scripts[2];
    const vec2 at(segment.transform().position());
    // One unit to the right of the segment, so a throw straight away from it has a positive x.
    ship.transform().SetPosition(vec3(at + vec2(1.0f, 0.0f), 0.0f));
    s.es.fx.Frames(1);

    EXPECT_EQ(ship.activeWeapon.get(), &stunned);
    EXPECT_FLOAT_EQ(ship.health(), 100.0f - 1.0f * 0.4f);
    EXPECT_NEAR(glm::length(ship.myRB->velocity()), 50.0f, 0.5f);
    EXPECT_GT(ship.myRB->velocity().x, 0.0f) << "thrown away from the segment";
    s.es.fx.Step(0.9f);
    // Reinable is the pending call that ends the stun: still due about 0.92 s after the hit, gone
    // by about 1.12 s.
    EXPECT_TRUE(stunned.IsInvoking("Reinable"));
    s.es.fx.Step(0.2f);
    EXPECT_FALSE(stunned.IsInvoking("Reinable")) << "the stun lasted one second";
}

TEST(SnakeContactTest, AShipTearingOutOfAGripIsNotStunnedByTheTail) {
    SnakeScene s2;
    ShipMain& gripped = *s2.es.ship;
    PrepareShip(gripped);
    gripped.gripped = true;
    SnakeHead& h2 = s2.Snake({6.0f, 3.0f}, 10, 0.0f);
    // Called directly, so the result does not depend on a touch; the gripped flag set above is
    // what spares the ship.
    h2.snake_tail_scripts[2]->Stun(1.0f, 1.0f);
    EXPECT_EQ(gripped.health(), 100.0f);
}

TEST(SnakeContactTest, SegmentsCountTheShipAsCloseWhileItIsInside) {
    SnakeScene s;
    ShipMain& ship = *s.es.ship;
    ship.invinsible = true;
    SnakeHead& head = s.Snake({6.0f, 3.0f}, 10, 0.0f);
    const vec2 seg(head.snake_tail_scripts[4]->transform().position());
    const vec2 beside = seg + vec2(1.25f, 0.0f);  // in its close area, touching no segment
    ship.transform().SetPosition(vec3(beside, 0.0f));
    ship.myRB->SetVelocity(vec2(0.0f));
    s.es.fx.Frames(2);
    // Areas of neighbouring segments may overlap, so the count can exceed one. Back outside it
    // must be exactly 0, which needs each entry matched by an exit.
    EXPECT_GE(ship.additionalCloseObjects, 1);
    ship.transform().SetPosition(vec3(15.0f, -10.0f, 0.0f));
    s.es.fx.Frames(2);
    EXPECT_EQ(ship.additionalCloseObjects, 0);

    ship.transform().SetPosition(vec3(beside, 0.0f));
    s.es.fx.Frames(2);
    ASSERT_GE(ship.additionalCloseObjects, 1);
    // The ship stays where it is this time, so the count has to be given back by the segments as
    // they go.
    head.Remove();
    s.es.fx.Frames(1);
    EXPECT_EQ(ship.additionalCloseObjects, 0) << "a segment that goes lets the ship go";
}

}  // namespace
}  // namespace soul::test
