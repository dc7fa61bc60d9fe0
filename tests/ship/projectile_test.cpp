/*
 * Checks how an enemy shot launches, how its flight ends and what it does to the thing it meets.
 * ShotScene holds the stage: a register for enemies, a ship parked 20 units up, and helpers that
 * fire a shot along +x and put an obstacle in its way. Each test steps the fixture's clock and
 * then reads the shot, the ship or the target. Hits arrive by two routes, through the register to
 * a Target or by message to a Part, and every case builds its own scene so that nothing carries
 * over.
 */
#include "ship/Projectile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/EnemyManager.h"
#include "support/SceneFixture.h"
#include "support/TestShip.h"
#include "support/TestTemplates.h"

namespace {

using namespace platform;
using soul::BaseEnemy;
using soul::Projectile;
using soul::ShipMain;
using soul::test::SceneFixture;

/// Records the hits the register hands it.
class Target : public BaseEnemy {
  public:
    struct Hit {
        float damage, force, timeStop;
        vec2 from;
    };
    std::vector<Hit> hits;
    // Replaces the enemy's own handling of damage, so a hit is only written down, with its
    // arguments in the order received.
    void InflictDamage(float damage, float force, float timeStop, vec2 from) override {
        hits.push_back({damage, force, timeStop, from});
    }
};

/// Not a registered enemy: takes shots by message, as boss parts do.
class Part : public Component {
  public:
    float taken = 0.0f;
    // Ties the message name to the method; a hit sent by name reaches the part through this entry.
    void Messages(MessageTable& t) override { t.on("CallOnHit", &Part::CallOnHit); }
    void CallOnHit(float damage) { taken += damage; }
};

/// The register, the ship far off to the side, and enemy shots taken from their template.
struct ShotScene {
    SceneFixture fx{1, 0.02f};
    ShipMain* ship = nullptr;

    ShotScene() {
        fx.Build([&](Scene& s) {
            s.CreateObject("Register").AddComponent<soul::EnemyManager>();
            ship = &soul::test::AddTestShip(s, vec3(0, 20, 0));
            // Gives shots a shape to touch. With the ship moved to x = 2, its near edge is at 1.5.
            ship->gameObject().AddComponent<CircleCollider2D>().SetRadius(0.5f);
        });
        fx.Frames(1);
    }

    /// A shot at the origin, as the register hands it out: switched on with the template's
    /// range, then given its own values. Turned -90 degrees it flies along +x.
    Projectile& Fire(float range = 5.0f, bool explosion = false, float templateRange = 0.0f,
                     float angle = -90.0f) {
        GameObject& obj = Instantiate(soul::test::TestProjectile(explosion), vec3(0), QuatZ(angle));
        auto& shot = obj.GetRequiredComponent<Projectile>();
        // The range is written while the object is off, so whatever switching on does with it sees
        // the template's value. SetProperties comes last and has to replace both that value and
        // any countdown begun from it.
        obj.SetActive(false);
        shot.range = templateRange;
        obj.SetActive(true);
        // In order: speed, range, damage, stun length and colour. The range is a time in seconds,
        // not a distance.
        shot.SetProperties(10.0f, range, 2.0f, 0.5f, vec4(1, 0.2f, 0.2f, 1));
        return shot;
    }
    /// A solid box 2 units ahead of the shots.
    GameObject& Obstacle(const std::string& tag) {
        GameObject& o = fx.Create(tag.empty() ? "untagged" : tag);
        o.tag = tag;
        o.transform().SetPosition(vec3(2, 0, 0));
        // One unit wide around x = 2, so the near face is at 1.5 and the far one at 2.5. A shot at
        // speed 10 is there within 0.15 s.
        o.AddComponent<BoxCollider2D>().SetSize(vec2(1, 4));
        return o;
    }
};

TEST(ProjectileTest, SetPropertiesKeepsTheShotsValuesTintsItAndLaunchesItAlongItsFacing) {
    ShotScene t;
    Projectile& shot = t.Fire(3.0f);
    EXPECT_FLOAT_EQ(shot.speed, 10.0f);
    EXPECT_FLOAT_EQ(shot.range, 3.0f);
    EXPECT_FLOAT_EQ(shot.damage, 2.0f);
    EXPECT_FLOAT_EQ(shot.stunLength, 0.5f);
    EXPECT_EQ(shot.myRend->color, vec4(1, 0.2f, 0.2f, 1));
    // Read before any time has passed: the velocity is set by SetProperties itself, not by a later
    // step.
    EXPECT_NEAR(shot.myRb->velocity().x, 10.0f, 1e-4f);
    EXPECT_NEAR(shot.myRb->velocity().y, 0.0f, 1e-4f);
    // 10 units per second for 0.1 s is 1 unit.
    t.fx.Step(0.1f);
    EXPECT_NEAR(shot.transform().position().x, 1.0f, 0.05f);
}

TEST(ProjectileTest, ItExplodesByItselfAfterTheRangeTheShotWasGiven) {
    struct Case {
        float templateRange, range;
    };
    // The template's range is first longer and then shorter than the given one. A countdown left
    // at 5 would keep the first shot alive past 0.54 s, and one left at 0.5 would end the second
    // before 1.44 s.
    for (const Case c : {Case{5.0f, 0.5f}, Case{0.5f, 1.5f}}) {
        SCOPED_TRACE(c.range);
        ShotScene t;
        Projectile& shot = t.Fire(c.range, false, c.templateRange, 180.0f);  // toward nothing
        t.fx.Step(c.range - 0.06f);
        EXPECT_TRUE(shot.gameObject().activeSelf());
        t.fx.Step(0.1f);
        EXPECT_FALSE(shot.gameObject().activeSelf()) << "spent, back to its pool";
    }
}

TEST(ProjectileTest, AnExplosionStopsTheShotUntilItsAnimationEnds) {
    ShotScene t;
    Projectile& shot = t.Fire(0.2f, true);
    // The range runs out at 0.2 s, so by 0.3 s the shot is bursting. It has to stay switched on
    // for as long as its animation plays.
    t.fx.Step(0.3f);
    EXPECT_TRUE(shot.gameObject().activeSelf());
    EXPECT_TRUE(shot.myAnim->GetTrigger("explode"));
    EXPECT_EQ(shot.myRb->velocity(), vec2(0.0f));
    shot.gameObject().SendMessage("DestroyBullet");  // the explosion's last frame
    EXPECT_FALSE(shot.gameObject().activeSelf());
}

// Each block puts one kind of object at x = 2 and gives the shot 0.3 s, enough for 3 units if
// nothing stops it.
TEST(ProjectileTest, WhatItTouchesDecidesWhatItDoes) {
    {
        SCOPED_TRACE("ship");
        ShotScene t;
        t.ship->transform().SetPosition(vec3(2, 0, 0));
        Projectile& shot = t.Fire();
        t.fx.Step(0.3f);
        EXPECT_LT(t.ship->health(), t.ship->maxHealth) << "stunned, with the shot's damage";
        EXPECT_FALSE(shot.gameObject().activeSelf());
    }
    {
        SCOPED_TRACE("ship escaping a grip");
        ShotScene t;
        t.ship->transform().SetPosition(vec3(2, 0, 0));
        // A gripped ship loses no health, yet the touch still uses up the shot.
        t.ship->gripped = true;
        Projectile& shot = t.Fire();
        t.fx.Step(0.3f);
        EXPECT_EQ(t.ship->health(), t.ship->maxHealth);
        EXPECT_FALSE(shot.gameObject().activeSelf());
    }
    {
        SCOPED_TRACE("wall");
        ShotScene t;
        t.Obstacle("WALL");
        Projectile& shot = t.Fire();
        t.fx.Step(0.3f);
        EXPECT_FALSE(shot.gameObject().activeSelf());
        EXPECT_EQ(t.ship->health(), t.ship->maxHealth);
    }
    {
        SCOPED_TRACE("registered enemy");
        ShotScene t;
        auto& enemy = t.Obstacle("ENEMY").AddComponent<Target>();
        Projectile& shot = t.Fire();
        t.fx.Step(0.3f);
        ASSERT_EQ(enemy.hits.size(), 1u);
        EXPECT_FLOAT_EQ(enemy.hits[0].damage, 2.0f);  // no ship modifiers
        EXPECT_FLOAT_EQ(enemy.hits[0].force, 0.5f);   // pushed as hard as the stun is long
        EXPECT_FLOAT_EQ(enemy.hits[0].timeStop, 0.0f);
        // The shot's own position at the touch, a little short of the face at 1.5. The tolerance
        // leaves room for one step, which covers 0.2 units.
        EXPECT_NEAR(enemy.hits[0].from.x, 1.3f, 0.25f);  // from where the shot was
        EXPECT_FALSE(shot.gameObject().activeSelf());
    }
    {
        SCOPED_TRACE("boss part");
        ShotScene t;
        // Carries the same tag as the enemy above but is no BaseEnemy, so the damage comes as a
        // message, without force or origin.
        auto& part = t.Obstacle("ENEMY").AddComponent<Part>();
        Projectile& shot = t.Fire();
        t.fx.Step(0.3f);
        EXPECT_FLOAT_EQ(part.taken, 2.0f);
        EXPECT_FALSE(shot.gameObject().activeSelf());
    }
    {
        SCOPED_TRACE("anything else");
        ShotScene t;
        t.Obstacle("");
        Projectile& shot = t.Fire();
        t.fx.Step(0.3f);
        EXPECT_TRUE(shot.gameObject().activeSelf());
        // Beyond the box's far face at 2.5, so the shot really crossed it.
        EXPECT_GT(shot.transform().position().x, 2.5f) << "flies through";
    }
}

TEST(ProjectileTest, AShipShotBringsItDown) {
    ShotScene t;
    Projectile& shot = t.Fire();
    shot.gameObject().SendMessage("CallOnHit", 1.0f);
    EXPECT_FALSE(shot.gameObject().activeSelf());
}

}  // namespace
