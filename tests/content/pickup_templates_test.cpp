/*
 * Puts pickups and the timed shield to work on a real ship in a small scene and reads the effect
 * off the ship. One test spawns each power-up prefab out of reach, moves the ship onto it and
 * checks ammo, health and invulnerability; the other grants the shield directly and steps past its
 * end while time runs slowly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pickups/PowerUpTemplates.h"
#include "content/pickups/ShipShield.h"
#include "economy/PickupTestScene.h"
#include "economy/Powerup.h"

namespace {

using namespace platform;
using soul::test::PickupScene;

int PowerUpsLeft() {
    return static_cast<int>(FindObjectsOfType<soul::Powerup>().size());
}

TEST(PowerUpTemplatesTest, EachGivesWhatItShowsAndIsGoneOnTouch) {
    struct Case {
        const Prefab* prefab;
        int ammo;      // rounds after, of 10
        float health;  // after a hit of 20 (8 on "medium")
        bool shielded;
    };
    // The hit takes 8 and leaves 2 health, and "dry" is set to 1 round, so a 2 or a 1 in a row
    // means that this power-up must leave that value alone.
    const std::vector<Case> cases{
        {&soul::HealthPowerUp(), 1, 10.0f, false},
        {&soul::AmmoPowerUp(), 10, 2.0f, false},
        {&soul::ShieldPowerUp(), 1, 2.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab->name);
        PickupScene t;
        t.ship->FindWeapon("dry")->ammo = 1;
        t.ship->InflictDamage(vec2(5, 5), 20.0f);
        Instantiate(*c.prefab, vec3(3.0f, 0.0f, 0.0f));
        t.fx.Frames(1);
        EXPECT_EQ(PowerUpsLeft(), 1);
        // The pickup at x = 3 has already lived through a frame untouched; standing 0.2 away from
        // it is what sets it off.
        t.ship->transform().SetPosition(vec3(2.8f, 0.0f, 0.0f));
        t.fx.Frames(2);
        EXPECT_EQ(PowerUpsLeft(), 0);
        EXPECT_EQ(t.ship->FindWeapon("dry")->ammo, c.ammo);
        EXPECT_FLOAT_EQ(t.ship->health(), c.health);
        EXPECT_EQ(t.ship->invinsible, c.shielded);
    }
}

TEST(PowerUpTemplatesTest, TheShieldLastsItsGameTimeAndLeavesAnEarlierInvulnerability) {
    for (bool already : {false, true}) {
        SCOPED_TRACE(already ? "already invulnerable" : "vulnerable");
        PickupScene t;
        t.ship->invinsible = already;
        t.tm->StartTimeOverride(0.5f, 1);
        soul::ShipShield::Grant(t.ship->gameObject(), 4.0f);
        t.fx.Step(7.8f);  // 3.9 s of game time
        EXPECT_TRUE(t.ship->invinsible);
        const float before = t.ship->health();
        t.ship->InflictDamage(vec2(5, 5), 5.0f);
        EXPECT_EQ(t.ship->health(), before);
        // 7.8 + 0.4 = 8.2 s at half speed is 4.1 s of game time, just past the 4 s granted. A
        // shield counting real time would have ended long before the check at 7.8 s.
        t.fx.Step(0.4f);
        // The flag goes back to its value before the grant: clearing it outright would fail the
        // round that began invulnerable.
        EXPECT_EQ(t.ship->invinsible, already);
        EXPECT_EQ(t.ship->GetComponent<soul::ShipShield>(), nullptr);
    }
}

}  // namespace
