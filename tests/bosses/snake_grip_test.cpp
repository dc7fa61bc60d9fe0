#include <gtest/gtest.h>

#include "bosses/SnakeScene.h"
#include "ship/EscapeWeapon.h"
#include "ship/Stunned.h"

namespace soul::test {
namespace {

using namespace platform;

/// The ship with room for a long grip and its two special weapons, escape taps of 3, and
/// the tap markers' pool.
EscapeWeapon& PrepareShip(SnakeScene& s) {
    ShipMain& ship = *s.es.ship;
    auto& clicks = s.es.fx.Create("clicks pool").AddComponent<GenericPool>();
    clicks.pooledObject = Prefab{"click", [](GameObject&) {}};
    clicks.poolSize = 1;
    s.es.pools->pools.Add({"clicks", &clicks});
    StatsHolder& stats = *StatsHolder::instance;
    stats.upgrades.push_back({"escape", 0, 1, {{0, 3.0f, 3.0f, 0, ""}}, ""});
    stats.upgradeDict.Fill();
    ship.maxHealth = 1000.0f;
    ship.RefillHealth(1000.0f);
    auto& escape = ship.gameObject().AddComponent<EscapeWeapon>();
    escape.myName = ShipMain::kEscape;
    escape.myStats = StatsHolder::weaponStats{};
    escape.SetEnabled(false);
    auto& stunned = ship.gameObject().AddComponent<Stunned>();
    stunned.myName = ShipMain::kStunned;
    stunned.myStats = StatsHolder::weaponStats{};
    stunned.SetEnabled(false);
    ship.weaponsList.emplace_back(&escape);
    ship.weaponsList.emplace_back(&stunned);
    return escape;
}

/// The shipped snake, following, that bit the ship and lost touch as it pulled loose: it
/// grips with its head 2.5 units to the ship's right, side on.
SnakeHead& LooseGrip(SnakeScene& s) {
    ShipMain& ship = *s.es.ship;
    SnakeHead& head = s.Snake({2.5f, 0.0f}, 10, 0.0f);
    head.attackID = "follow";
    head.grip = head.gripStrength;
    head.touching = false;
    ship.setGrip(head.gameObject());
    return head;
}

TEST(SnakeGripTest, AGripThatLostTouchFollowsTheShipAndBitesAgain) {
    SnakeScene s;
    ShipMain& ship = *s.es.ship;
    PrepareShip(s);
    SnakeHead& head = LooseGrip(s);
    ASSERT_EQ(ship.activeWeapon.get(), ship.FindWeapon(ShipMain::kEscape));
    const float before = ship.health();

    bool bit = false;
    for (int i = 0; i < 10 * 60 && !bit; ++i) {
        s.es.fx.Frames(1);
        bit = head.touching;
    }
    EXPECT_TRUE(bit) << "the head reached the still ship instead of circling it";
    s.es.fx.Step(1.0f);
    EXPECT_LT(ship.health(), before) << "a bite that holds draws blood";
    EXPECT_NE(head.grip, 0.0f);
}

TEST(SnakeGripTest, AShipThatTapsAwayBreaksALooseGrip) {
    SnakeScene s;
    ShipMain& ship = *s.es.ship;
    EscapeWeapon& escape = PrepareShip(s);
    SnakeHead& head = LooseGrip(s);
    s.es.fx.Step(10.0f);  // held, still, for a while first
    ASSERT_NE(head.grip, 0.0f);

    // Four taps a second, away from the head, as a player tears loose.
    for (int tap = 0; tap < 12 && head.grip != 0.0f; ++tap) {
        const vec3 at = ship.transform().position();
        const vec3 away = at + (at - head.transform().position());
        escape.OnClick(away);
        s.es.fx.Step(0.25f);
    }
    EXPECT_EQ(head.grip, 0.0f) << "the ship got out of range within three seconds of taps";
}

// Its death animation takes seconds and destroys the head only at its end; the ship must not
// stay caught by a snake that is already dying.
TEST(SnakeGripTest, ASnakeThatDiesGrippingLetsGoAtOnce) {
    SnakeScene s;
    ShipMain& ship = *s.es.ship;
    PrepareShip(s);
    SnakeHead& head = LooseGrip(s);
    head.phase = 3;
    head.health = 0.0f;
    s.es.fx.Frames(1);
    ASSERT_NE(ship.gripCounter, 0.0f);
    // The held ship's slow motion stretches the half second to the next tick.
    for (int i = 0; i < 4 * 60 && head.phase != 4; ++i) s.es.fx.Frames(1);
    ASSERT_EQ(head.phase, 4) << "the tick found it dead and on screen";
    EXPECT_EQ(head.grip, 0.0f);
    EXPECT_FALSE(head.touching);

    const Ref<GameObject> alive = &head.gameObject();
    s.es.fx.Frames(1);
    EXPECT_EQ(ship.gripCounter, 0.0f) << "so the escape lets the ship go";
    EXPECT_EQ(ship.gripDamageCounter, 0.0f);
    EXPECT_TRUE(alive) << "released while the head is still there, dying";
}

}  // namespace
}  // namespace soul::test
