/*
 * Takes shots and blasts out of the pools that a chapter scene builds, rather than from their
 * templates, and checks that they switch themselves off. An object that stayed on could not be
 * handed out again. The second test goes through the register's own call for enemy shots and takes
 * one out twice, to show that the first burst leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/pools/PoolRegistry.h"
#include "run/PoolManager.h"
#include "ship/Bullet.h"
#include "ship/Projectile.h"
#include "ship/VolumeTestScene.h"

namespace {

using namespace platform;
using soul::PoolManager;

/// A chapter scene's pools and register, the ship armed with a short-range gun, and a wall
/// across the arena 6 units to the right.
struct ChapterShots {
    soul::test::SceneFixture fx{1, 0.02f};
    soul::ShipMain* ship = nullptr;

    ChapterShots() {
        fx.Build([&](Scene& s) {
            soul::BuildSpawning(s);
            // 30 units below the line of fire, so that neither the shots nor the blasts at the
            // origin touch the ship. It is still needed, as the ship's projectiles read its active
            // weapon.
            ship = &soul::test::AddTestShip(s, vec3(0, -30, 0));
            auto& weapon = ship->gameObject().AddComponent<soul::test::StatsWeapon>();
            // Damage 1, piercing 1, speed 20 and a range of 0.3 s.
            weapon.myStats = soul::test::Stats(1.0f, 1.0f, 20.0f, 0.3f);
            ship->primaryWeapon = &weapon;
            ship->activeWeapon = &weapon;
            GameObject& wall = s.CreateObject("Wall");
            wall.tag = "WALL";
            wall.transform().SetPosition(vec3(6, 0, 0));
            wall.AddComponent<BoxCollider2D>().SetSize(vec2(0.5f, 40.0f));
        });
        fx.Frames(1);
    }
};

TEST(ProjectileTemplatesTest, EveryShotAndBlastFromTheChapterPoolsSwitchesItselfOffWhenSpent) {
    for (const char* name : {"bullets", "flame", "rails", "grenade", "enemy-grenade",
                             "grenade-explosion", "kamikaze-explosion"}) {
        SCOPED_TRACE(name);
        ChapterShots t;
        // Turned to face the wall.
        GameObject* obj = PoolManager::instance->pools[name].GetObject(vec3(0.0f), QuatZ(-90));
        ASSERT_TRUE(obj);
        t.fx.Frames(2);
        EXPECT_TRUE(obj->activeSelf()) << "still at work";
        // One limit for all seven kinds, long enough for flight, burst and animation.
        t.fx.Step(3.0f);
        EXPECT_FALSE(obj->activeSelf()) << "back in its pool";
    }
}

TEST(ProjectileTemplatesTest, TheRegistersProjectilePoolShootsTheEnemyPlasma) {
    ChapterShots t;
    // Speed 8 for 0.5 s, turned half round so that it flies along -y, with damage 1 and stun
    // length 0.5.
    GameObject* shot = PoolManager::instance->GetProjectile(vec3(0.0f), QuatZ(180.0f), 8.0f, 0.5f,
                                                            1.0f, 0.5f, vec4(0.2f, 1, 0.4f, 1));
    ASSERT_TRUE(shot);
    auto& p = shot->GetRequiredComponent<soul::Projectile>();
    EXPECT_EQ(p.myRend->color, vec4(0.2f, 1, 0.4f, 1));
    EXPECT_NEAR(p.myRb->velocity().y, -8.0f, 1e-4f);
    // Covers the 0.5 s of flight and the burst that follows.
    t.fx.Step(1.5f);
    EXPECT_FALSE(shot->activeSelf()) << "burst at the end of its range, then returned";
    // Out again, it flies rather than replaying the end of its last burst.
    shot = PoolManager::instance->GetProjectile(vec3(0.0f), QuatZ(180.0f), 8.0f, 0.5f, 1.0f, 0.5f,
                                                vec4(1));
    t.fx.Step(0.3f);
    EXPECT_TRUE(shot->activeSelf());
    // 8 units per second for 0.3 s is 2.4 units downwards. A shot still stuck in its last burst
    // would not have moved.
    EXPECT_NEAR(shot->transform().position().y, -2.4f, 0.2f);
    EXPECT_TRUE(shot->transform().Find("Streak")->gameObject().activeSelf());
    t.fx.Step(1.5f);
    EXPECT_FALSE(shot->activeSelf()) << "and its second burst returns it too";
}

}  // namespace
