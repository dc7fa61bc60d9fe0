/*
 * Uses a full ship scene to check what the blasts and bullets mean for the ship itself. The first
 * test follows the damage upgrade through the bullet and the blast, on registered enemies and on
 * parts that only take messages. The second sets off a blast beside the ship and watches its
 * active state pass into the stun and back. Each object is created first and then given two
 * frames, in which its touches are handled.
 */
#include <gtest/gtest.h>

#include "content/projectiles/BlastTemplates.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "ship/Explosion.h"
#include "ship/ShipTestScene.h"
#include "ship/VolumeTestScene.h"

namespace {

using namespace platform;
using soul::test::HitRecorder;
using soul::test::MessageTaker;
using soul::test::ShipScene;

TEST(DamageModifierTest, TheShipsVolumesPassItsOutgoingModifierAndEnemyBlastsDoNot) {
    // The "damage" upgrade at 1.5 scales the ship's outgoing damage, and the register scales
    // every hit on an enemy by it once more; "CallOnHit" carries the outgoing damage alone.
    struct Case {
        const char* what;
        bool blast, enemyBlast, registered;
        float expected;
    };
    const float gun = 2.0f;    // the test gun's damage at level 1
    const float blast = 6.0f;  // the grenade blast's maxDamage
    // With the upgrade at 1.5 the four cases give 2 x 1.5 x 1.5 = 4.5, 2 x 1.5 = 3, 6 x 1.5 x 1.5
    // = 13.5 and 6 x 1.5 = 9. An enemy's blast skips the ship's share but not the register's.
    for (const Case c : {Case{"bullet on an enemy", false, false, true, gun * 1.5f * 1.5f},
                         Case{"bullet on a part", false, false, false, gun * 1.5f},
                         Case{"ship's blast on an enemy", true, false, true, blast * 1.5f * 1.5f},
                         Case{"enemy's blast on an enemy", true, true, true, blast * 1.5f}}) {
        SCOPED_TRACE(c.what);
        ShipScene t({}, [](soul::StatsHolder& s) { s.upgradeDict["damage"].level = 1; });
        GameObject& target = t.fx.Create("target");
        target.tag = "ENEMY";
        target.transform().SetPosition(vec3(8.0f, 0.0f, 0.0f));
        target.AddComponent<Rigidbody2D>();
        target.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        HitRecorder* enemy = c.registered ? &target.AddComponent<HitRecorder>() : nullptr;
        MessageTaker* part = c.registered ? nullptr : &target.AddComponent<MessageTaker>();
        if (c.blast) {
            GameObject& obj = Instantiate(soul::GrenadeExplosionTemplate(), vec3(8.0f, 0.5f, 0.0f));
            // Set before the first frame runs, so the blast already knows its side when it deals
            // its damage.
            obj.GetComponentInChildren<soul::Explosion>()->enemy = c.enemyBlast;
        } else {
            Instantiate(soul::BulletTemplate(), vec3(8.0f, 0.5f, 0.0f));
        }
        t.fx.Frames(2);
        if (enemy) {
            ASSERT_EQ(enemy->hits.size(), 1u);
            EXPECT_FLOAT_EQ(enemy->hits[0].damage, c.expected);
        } else {
            EXPECT_EQ(part->taken, std::vector<float>{c.expected});
        }
    }
}

TEST(ShipBlastTest, ABlastBesideTheShipStunsItForOneSecond) {
    ShipScene t;
    // Kept for the end of the test: after the stun the ship must be back in the state it held
    // before, not just in any other one.
    const std::string armed = t.Active();
    Instantiate(soul::GrenadeExplosionTemplate(), vec3(1.0f, 0.0f, 0.0f));
    t.fx.Frames(2);
    EXPECT_EQ(t.Active(), soul::ShipMain::kStunned);
    EXPECT_LT(t.ship->myRB->velocity().x, -49.0f) << "thrown away from the blast";
    // The two checks close in on one second: still stunned after 0.9 s and two frames, free again
    // 0.2 s later.
    t.fx.Step(0.9f);
    EXPECT_EQ(t.Active(), soul::ShipMain::kStunned);
    t.fx.Step(0.2f);
    EXPECT_EQ(t.Active(), armed);
}

}  // namespace
