#include <gtest/gtest.h>

#include "content/projectiles/ProjectileTemplates.h"
#include "content/projectiles/ShortLived.h"
#include "run/GenericPool.h"
#include "ship/Bullet.h"
#include "ship/VolumeTestScene.h"

namespace {

using namespace platform;
using soul::Bullet;
using soul::test::HitRecorder;
using soul::test::MessageTaker;
using soul::test::Stats;
using soul::test::VolumeScene;

/// A bullet from the shipped template at `at`, turned to fly along +x.
Bullet& Fire(vec2 at = vec2(0.0f)) {
    // The bullet takes its stats from the active weapon as it comes to life, so the scene has to
    // exist before this is called.
    GameObject& obj = Instantiate(soul::BulletTemplate(), vec3(at, 0.0f), QuatZ(-90.0f));
    return obj.GetRequiredComponent<Bullet>();
}

TEST(BulletTest, PiercingSpendsOneHitPerNewEnemyInALine) {
    for (const float piercing : {1.0f, 2.0f, 3.0f}) {
        SCOPED_TRACE(piercing);
        // The arguments are damage, piercing, shot speed and, where given, range in seconds.
        VolumeScene t(Stats(2.0f, piercing, 20.0f));
        std::vector<HitRecorder*> line;
        for (int i = 0; i < 4; ++i) {
            // Enemies stand at x = 2, 3.5, 5 and 6.5. At speed 20 the bullet could pass all four
            // within the second, so only its piercing can spare the later ones.
            HitRecorder& e = t.Enemy(vec2(2.0f + 1.5f * i, 0.0f));
            // A second shape on the same enemy: touching it again must not count twice.
            e.gameObject().AddComponent<BoxCollider2D>().SetSize(vec2(0.3f, 1.0f));
            line.push_back(&e);
        }
        Bullet& b = Fire();
        t.fx.Step(1.0f);
        for (int i = 0; i < 4; ++i) {
            // With piercing 2, enemies 0 and 1 are hit once each and enemies 2 and 3 not at all.
            const size_t expected = i < piercing ? 1u : 0u;
            ASSERT_EQ(line[i]->hits.size(), expected) << "enemy " << i;
            if (!expected) continue;
            const HitRecorder::Hit& h = line[i]->hits[0];
            EXPECT_FLOAT_EQ(h.damage, 2.0f);
            EXPECT_FLOAT_EQ(h.force, 7.0f);
            EXPECT_FLOAT_EQ(h.timeStop, 0.03f);
            EXPECT_EQ(h.from, t.shipPosition()) << "pushed away from the ship, not the bullet";
        }
        EXPECT_FALSE(b.gameObject().activeSelf());
        EXPECT_FALSE(b.exploding()) << "a spent bullet goes at once, without its burst";
    }
}

TEST(BulletTest, RangeDecidesWhenItBurstsByItself) {
    struct Case {
        float range, at;
        bool bursting;
    };
    // Range 0 means no limit: the bullet still flies after 3 s. The other two cases stand 0.04 s
    // either side of a range of 0.5 s.
    for (const Case c :
         {Case{0.0f, 3.0f, false}, Case{0.5f, 0.46f, false}, Case{0.5f, 0.54f, true}}) {
        SCOPED_TRACE(testing::Message() << "range " << c.range << " at " << c.at);
        VolumeScene t(Stats(1.0f, 1.0f, 5.0f, c.range));
        Bullet& b = Fire();
        t.fx.Step(c.at);
        EXPECT_EQ(b.exploding(), c.bursting);
        if (c.bursting) {
            // The burst is five times as wide as the 0.3 bullet in flight. The depth stays at 1.
            EXPECT_EQ(b.transform().localScale(), vec3(1.5f, 1.5f, 1.0f));
            EXPECT_EQ(b.rbe->velocity(), vec2(0.0f));
        } else {
            EXPECT_EQ(b.transform().localScale(), vec3(0.3f, 0.3f, 1.0f));
            EXPECT_NEAR(b.rbe->velocity().x, 5.0f, 1e-4f);
        }
    }
}

TEST(BulletTest, ABurstOnAWallStillHurtsTheEnemyBesideIt) {
    VolumeScene t(Stats(1.0f, 1.0f, 20.0f));
    t.Solid("WALL", vec2(2.0f, 0.0f), vec2(0.2f, 6.0f));
    // Just off the flight line, beside the wall: the 0.15 bullet misses it, the 0.75 burst not.
    HitRecorder& beside = t.Enemy(vec2(1.6f, 0.55f), vec2(0.3f, 0.3f));
    Bullet& b = Fire();
    t.fx.Step(0.3f);
    // The flag stays set after the bullet is switched off, so it still tells how the bullet ended.
    EXPECT_TRUE(b.exploding());
    EXPECT_EQ(beside.hits.size(), 1u);
    EXPECT_FALSE(b.gameObject().activeSelf()) << "its one piercing hit spent it";
}

TEST(BulletTest, AShieldStopsItWithASparkTurnedAgainstTheBullet) {
    // Piercing 3 leaves hits to spare, so only the shield can explain why the enemy behind it is
    // unharmed.
    VolumeScene t(Stats(1.0f, 3.0f, 20.0f));
    t.Solid("SHEILD", vec2(2.0f, 0.0f), vec2(0.2f, 6.0f));
    HitRecorder& behind = t.Enemy(vec2(3.5f, 0.0f));
    Bullet& b = Fire();
    t.fx.Step(0.3f);
    EXPECT_TRUE(b.exploding());
    // The shield reaches from x = 1.9 to its far face at 2.1.
    EXPECT_LE(b.transform().position().x, 2.1f) << "stopped at the shield";
    EXPECT_TRUE(behind.hits.empty());
    std::vector<soul::ShortLived*> sparks = FindObjectsOfType<soul::ShortLived>();
    ASSERT_EQ(sparks.size(), 1u);
    // The bullet faces -90 degrees, so the spark turned half round faces 90.
    EXPECT_NEAR(AngleZ(sparks.back()->transform().rotation()), 90.0f, 1e-3f);
    EXPECT_NEAR(sparks.back()->transform().position().x, b.transform().position().x, 1e-4f);
}

TEST(BulletTest, AHitSoundsLikeAHitAndABlockLikeABlock) {
    struct Case {
        const char* tag;
        bool hit, block;
    };
    for (const Case c :
         {Case{"ENEMY", true, false}, Case{"SHEILD", false, true}, Case{"WALL", false, false}}) {
        SCOPED_TRACE(c.tag);
        VolumeScene t(Stats(1.0f, 1.0f, 20.0f));
        // Only a tagged box is put up, with no component added to take the hit, so the tag alone
        // picks the sound. A wall plays neither of the two.
        t.Solid(c.tag, vec2(2.0f, 0.0f), vec2(0.5f, 4.0f));
        Fire();
        t.fx.Step(0.3f);
        EXPECT_EQ(t.Playing("lilBlast"), c.hit);
        EXPECT_EQ(t.Playing("blockShot"), c.block);
    }
}

TEST(BulletTest, TriggersNeitherStopNorTakeIt) {
    VolumeScene t(Stats(1.0f, 1.0f, 20.0f));
    // Three boxes share one place, each with a tag that would stop the bullet if its collider were
    // solid.
    for (const char* tag : {"WALL", "SHEILD", "ENEMY"}) {
        GameObject& o = t.Solid(tag, vec2(2.0f, 0.0f), vec2(0.5f, 4.0f));
        o.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        o.AddComponent<MessageTaker>();
    }
    Bullet& b = Fire();
    t.fx.Step(0.3f);
    EXPECT_FALSE(b.exploding());
    EXPECT_TRUE(b.gameObject().activeSelf());
    // At speed 20 the bullet covers about 6 units in 0.3 s, well past the boxes' far face at 2.25.
    EXPECT_GT(b.transform().position().x, 3.0f);
}

TEST(BulletTest, AnUnregisteredTargetHearsCallOnHitOnEveryAnsweringPart) {
    VolumeScene t(Stats(2.5f, 1.0f, 20.0f));
    GameObject& part = t.Solid("ENEMY", vec2(2.0f, 0.0f), vec2(0.5f, 4.0f));
    auto& first = part.AddComponent<MessageTaker>();
    auto& second = part.AddComponent<MessageTaker>();
    Bullet& b = Fire();
    t.fx.Step(0.3f);
    // Comparing the whole list checks the count too: each component hears of the hit once and gets
    // the full 2.5, not a share of it.
    EXPECT_EQ(first.taken, std::vector<float>{2.5f});
    EXPECT_EQ(second.taken, std::vector<float>{2.5f});
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST(BulletTest, ItTakesTheActiveWeaponsStatsEachTimeAndATurretsWhenGiven) {
    VolumeScene t(Stats(1.0f, 2.0f, 10.0f));
    Bullet& b = Fire();
    EXPECT_FLOAT_EQ(b.myDamage, 1.0f);
    EXPECT_FLOAT_EQ(b.myPiercing, 2.0f);
    EXPECT_NEAR(b.rbe->velocity().x, 10.0f, 1e-4f);
    soul::StatsHolder::weaponStats turret = Stats(4.0f, 1.0f, 25.0f);
    turret.defaultSize = vec3(0.5f, 0.5f, 1.0f);
    // Given stats apply at once to a bullet already in flight, its size and velocity included.
    b.SetStats(turret);
    EXPECT_FLOAT_EQ(b.myDamage, 4.0f);
    EXPECT_EQ(b.transform().localScale(), turret.defaultSize);
    EXPECT_NEAR(b.rbe->velocity().x, 25.0f, 1e-4f);
    t.weapon->myStats = Stats(3.0f, 5.0f, 12.0f);
    // Switching off and on is what a pool does between two uses. The bullet must read the weapon
    // again then, or the turret's values would stay with it.
    b.gameObject().SetActive(false);
    b.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(b.myDamage, 3.0f);
    EXPECT_FLOAT_EQ(b.myPiercing, 5.0f);
}

TEST(BulletTest, ABulletBackFromItsPoolFliesAgainAfterItsBurst) {
    // A range of 0.2 s puts the burst inside the first step of 0.3 s, and the next 0.5 s outlasts
    // the burst.
    VolumeScene t(Stats(1.0f, 1.0f, 10.0f, 0.2f));
    Bullet& b = Fire();
    t.fx.Step(0.3f);
    ASSERT_TRUE(b.exploding());
    t.fx.Step(0.5f);
    ASSERT_FALSE(b.gameObject().activeSelf()) << "the burst's end returned it";
    // The caller places the bullet again, as a pool would; it was switched off where it burst.
    b.transform().SetPosition(vec3(0.0f));
    b.gameObject().SetActive(true);
    t.fx.Frames(2);
    EXPECT_FALSE(b.exploding());
    EXPECT_TRUE(b.gameObject().activeSelf());
    // The streak is a child object with a switch of its own, so the bullet being on does not prove
    // that the streak shows.
    EXPECT_TRUE(b.gameObject().transform().Find("Streak")->gameObject().activeSelf());
    t.fx.Step(0.3f);
    EXPECT_TRUE(b.exploding()) << "and bursts again at the end of its range";
}

// Pooled, the same copy comes out again and again: a shot cut short (its object switched off,
// as a scene cleanup does) must not hand its flight so far on to the next shot.
TEST(BulletTest, EveryShotFromThePoolFliesItsWholeRange) {
    VolumeScene t(Stats(1.0f, 1.0f, 10.0f, 0.5f), {{&soul::BulletTemplate(), false}});
    soul::GenericPool& pool = t.pools->pools["bullets"];
    auto fire = [&] {
        GameObject* obj = pool.GetObject(vec3(0.0f), QuatZ(-90.0f));
        return obj ? obj->GetComponent<Bullet>() : nullptr;
    };
    Bullet* first = fire();
    ASSERT_NE(first, nullptr);
    t.fx.Step(0.3f);
    ASSERT_FALSE(first->exploding());
    first->gameObject().SetActive(false);

    Bullet* again = fire();
    ASSERT_EQ(again, first) << "the pool hands out its first idle copy";
    float burstAt = -1.0f;
    for (int i = 0; i < 60 && burstAt < 0.0f; ++i) {
        t.fx.Frames(1);
        if (again->exploding()) burstAt = again->transform().position().x;
    }
    // 0.5 s at 10 units a second, to within a step.
    EXPECT_NEAR(burstAt, 5.0f, 0.25f);
}

}  // namespace
