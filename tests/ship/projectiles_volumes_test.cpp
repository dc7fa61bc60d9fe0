#include <gtest/gtest.h>

#include <cmath>

#include "content/pools/EffectTemplates.h"
#include "content/projectiles/BlastTemplates.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "platform/audio/AudioSource.h"
#include "ship/BladeScript.h"
#include "ship/Explosion.h"
#include "ship/FlameCollider.h"
#include "ship/Grenade.h"
#include "ship/KamikazeShell.h"
#include "ship/Rail.h"
#include "ship/ToxicCloud.h"
#include "ship/VolumeTestScene.h"

namespace {

using namespace platform;
using soul::test::HitRecorder;
using soul::test::MessageTaker;
using soul::test::Stats;
using soul::test::VolumeScene;

// Must agree with the reach of the blast template. The cases at the rim, 2.45 and 2.6, leave only
// 0.05 and 0.1 to spare.
constexpr float kGrenadeRadius = 2.5f;

TEST(ExplosionTest, EveryEnemyInsideTheRadiusTakesTheFullBlastAndNoneOutside) {
    struct Case {
        float distance;
        bool hit;
    };
    // Distances to the enemy's near edge (it is 0.2 across), up to the rim and past it.
    for (const Case c :
         {Case{0.0f, true}, Case{0.5f * kGrenadeRadius, true}, Case{0.98f * kGrenadeRadius, true},
          Case{1.04f * kGrenadeRadius, false}, Case{2.0f * kGrenadeRadius, false}}) {
        SCOPED_TRACE(c.distance);
        VolumeScene t(Stats(1.0f, 1.0f, 0.0f));
        // Half the enemy's width is added to turn the near edge into a centre: an edge at 2.45
        // needs the centre at 2.55.
        HitRecorder& enemy = t.Enemy(vec2(c.distance + 0.1f, 0.0f), vec2(0.2f));
        GameObject& blast = Instantiate(soul::GrenadeExplosionTemplate(), vec3(0.0f));
        const auto& e = *blast.GetComponentInChildren<soul::Explosion>();
        t.fx.Frames(2);
        ASSERT_EQ(enemy.hits.size(), c.hit ? 1u : 0u);
        EXPECT_EQ(t.Playing("lilBlast"), c.hit);
        if (!c.hit) continue;
        // The same value is expected at every distance inside, so damage does not fall off towards
        // the rim.
        EXPECT_FLOAT_EQ(enemy.hits[0].damage, e.maxDamage);
        EXPECT_FLOAT_EQ(enemy.hits[0].force, e.knockback);
        EXPECT_FLOAT_EQ(enemy.hits[0].timeStop, 0.1f);
        EXPECT_EQ(enemy.hits[0].from, vec2(0.0f)) << "thrown away from the blast's centre";
    }
}

TEST(ExplosionTest, ItStunsTheShipItCatchesAndSendsCallOnHitToParts) {
    // The last argument places the ship, here 1 unit right of the blast. The part stands 1 unit to
    // the left, and both are well inside the radius.
    VolumeScene t(Stats(1.0f, 1.0f, 0.0f), {}, vec3(1.0f, 0.0f, 0.0f));
    GameObject& part = t.Solid("ENEMY", vec2(-1.0f, 0.0f), vec2(0.5f));
    auto& taker = part.AddComponent<MessageTaker>();
    Instantiate(soul::GrenadeExplosionTemplate(), vec3(0.0f));
    t.fx.Frames(2);
    // Stunned with 5 through the incoming modifier, and thrown away from the blast at 50.
    EXPECT_FLOAT_EQ(t.ship->health(), t.ship->maxHealth - t.ship->CalculateDamageModifierIn(5.0f));
    EXPECT_NEAR(t.ship->myRB->velocity().x, 50.0f, 1e-3f);
    EXPECT_EQ(taker.taken.size(), 1u);
}

TEST(ExplosionTest, ItSwitchesItsWholeTemplateOffAtTheEndOfItsAnimation) {
    VolumeScene t(Stats(1.0f, 1.0f, 0.0f));
    GameObject& blast = Instantiate(soul::GrenadeExplosionTemplate(), vec3(0.0f));
    t.fx.Step(0.3f);
    // Read on the root, while the Explosion may sit on a child: switching off only the child would
    // leave the root in use. The end falls between 0.3 s and 0.6 s.
    EXPECT_TRUE(blast.activeSelf());
    t.fx.Step(0.3f);
    EXPECT_FALSE(blast.activeSelf());
}

TEST(KamikazeShellTest, HalfAChargeMakesAHalfBlastWithItsOwnPitchAndVolume) {
    // The shell takes its blast from a pool, so the template is registered here. The false puts it
    // among the pools rather than the effect pools.
    VolumeScene t(Stats(1.0f, 1.0f, 0.0f), {{&soul::KamikazeExplosionTemplate(), false}});
    GameObject& muzzle = t.fx.Create("muzzle");
    muzzle.transform().SetParent(&t.ship->transform());
    muzzle.transform().SetLocalPosition(vec3(0.0f, 1.0f, 0.0f));
    // The blast appears at the ship's spawn point, so one is set away from the ship's centre to
    // tell the two apart.
    t.ship->spawnPoint = &muzzle.transform();
    auto& shell =
        Instantiate(soul::KamikazeShellTemplate()).GetRequiredComponent<soul::KamikazeShell>();
    // Set by hand in place of the charging animation, which has its own test below.
    shell.power = 0.5f;
    shell.damageBase = 10.0f;
    shell.Explode();
    GameObject* blast = t.pools->pools["kamikaze-explosion"].poolList.front().get();
    ASSERT_TRUE(blast && blast->activeSelf());
    EXPECT_EQ(blast->transform().localScale(), vec3(0.5f * shell.maxSize));
    EXPECT_EQ(blast->transform().position(), muzzle.transform().position());
    // Half of the damage base: 0.5 x 10 = 5.
    EXPECT_FLOAT_EQ(blast->GetComponentInChildren<soul::Explosion>()->maxDamage, 5.0f);
    const auto* sound = blast->GetComponentInChildren<AudioSource>();
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    EXPECT_FLOAT_EQ(sound->volume, 0.75f);
}

TEST(KamikazeShellTest, ItsAnimationChargesItFully) {
    VolumeScene t(Stats(1.0f, 1.0f, 0.0f));
    auto& shell =
        Instantiate(soul::KamikazeShellTemplate()).GetRequiredComponent<soul::KamikazeShell>();
    t.fx.Step(0.6f);
    EXPECT_NEAR(shell.power, 0.5f, 0.05f);
    t.fx.Step(1.0f);
    // Half charged at 0.6 s and exactly full by 1.6 s: the power does not run past 1.
    EXPECT_FLOAT_EQ(shell.power, 1.0f);
}

TEST(FlamePuffTest, ItGrowsOverItsLifeInGameTimeThenGoesOut) {
    // Slow motion: the puff ages by game time, three tenths of real time.
    VolumeScene t(Stats(1.0f, 1.0f, 0.0f));
    Time::timeScale = 0.3f;
    Time::fixedDeltaTime = 0.006f;
    auto& puff = Instantiate(soul::FlameTemplate()).GetRequiredComponent<soul::FlameCollider>();
    const float life = puff.lifetime;
    struct Case {
        float gameAge;
        float fraction;  // of the way from startSize to endSize
    };
    float realSoFar = 0.0f;
    for (const Case c :
         {Case{0.25f * life, 0.25f}, Case{0.5f * life, 0.5f}, Case{0.9f * life, 0.9f}}) {
        SCOPED_TRACE(c.gameAge);
        const float real = c.gameAge / 0.3f;
        t.fx.Step(real - realSoFar);
        realSoFar = real;
        ASSERT_TRUE(puff.gameObject().activeSelf());
        const vec2 want = glm::mix(puff.startSize, puff.endSize, c.fraction);
        EXPECT_NEAR(puff.transform().localScale().x, want.x, 0.02f * puff.endSize.x);
        EXPECT_NEAR(puff.transform().localScale().y, want.y, 0.02f * puff.endSize.y);
    }
    t.fx.Step((1.1f * life) / 0.3f - realSoFar);
    EXPECT_FALSE(puff.gameObject().activeSelf());
    puff.gameObject().SetActive(true);
    EXPECT_EQ(puff.transform().localScale(), vec3(puff.startSize, 1.0f))
        << "new again from its pool";
    EXPECT_FLOAT_EQ(puff.age(), 0.0f);

    // Cut short halfway (a scene's cleanup switches it off), it comes back just as new.
    t.fx.Step(0.5f * life / 0.3f);
    puff.gameObject().SetActive(false);
    puff.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(puff.age(), 0.0f);
}

TEST(FlamePuffTest, EachPuffBurnsEachEnemyOnceWithoutKnockback) {
    VolumeScene t(Stats(0.75f, 1.0f, 0.0f));
    HitRecorder& near = t.Enemy(vec2(0.0f, 2.0f), vec2(0.4f));
    HitRecorder& far = t.Enemy(vec2(0.0f, 4.0f), vec2(0.4f));
    Instantiate(soul::FlameTemplate());  // flies along +y through both
    t.fx.Step(0.5f);
    for (HitRecorder* e : {&near, &far}) {
        // One puff reaches both, so burning the near enemy does not spend it, and passing through
        // the far one over several steps counts once.
        ASSERT_EQ(e->hits.size(), 1u);
        EXPECT_FLOAT_EQ(e->hits[0].damage, 0.75f);
        EXPECT_FLOAT_EQ(e->hits[0].force, 0.0f);
        EXPECT_FLOAT_EQ(e->hits[0].timeStop, 0.0f);
        EXPECT_EQ(e->hits[0].from, t.shipPosition());
    }
    EXPECT_TRUE(t.Playing("lilBlast"));
}

TEST(RailTest, ItHitsEveryEnemyAlongItOnceAndFades) {
    soul::StatsHolder::weaponStats s = Stats(8.0f, 1.0f, 0.0f);
    // Force and time stop are set away from the helper's values, to show that the rail passes on
    // the weapon's own.
    s.knockback = 25.0f;
    s.timeStop = 0.08f;
    VolumeScene t(s);
    std::vector<HitRecorder*> line;
    // Enemies at 5, 10, 15, 20 and 25 ahead. Piercing is 1, yet all five must be hit, so it does
    // not limit the rail.
    for (int i = 1; i <= 5; ++i) line.push_back(&t.Enemy(vec2(0.0f, 5.0f * i), vec2(0.5f)));
    // Level with the second enemy but 3 units aside, which checks the rail's width.
    HitRecorder& aside = t.Enemy(vec2(3.0f, 10.0f), vec2(0.5f));
    GameObject& rail = Instantiate(soul::RailTemplate());
    t.fx.Frames(3);
    for (HitRecorder* e : line) {
        ASSERT_EQ(e->hits.size(), 1u);
        EXPECT_FLOAT_EQ(e->hits[0].damage, 8.0f);
        EXPECT_FLOAT_EQ(e->hits[0].force, 25.0f);
        EXPECT_FLOAT_EQ(e->hits[0].timeStop, 0.08f);
        EXPECT_EQ(e->hits[0].from, t.shipPosition());
    }
    EXPECT_TRUE(aside.hits.empty());
    EXPECT_TRUE(t.Playing("lilBlast"));
    t.fx.Step(0.5f);
    EXPECT_FALSE(rail.activeSelf());
}

TEST(BladeTest, ItFollowsTheShipAndASwingAddsToItsDamage) {
    struct Case {
        const char* what;
        float from, to;  // the ship's heading before and after one frame's turn
        vec2 enemyAt;    // where only the blade's new position reaches
        float damage;
    };
    // The blade is 2 long, from 0.55 ahead of the hull. A turn reads as the change in the
    // rotation's z part (the sine of half the angle): a quarter turn from 0 measures
    // sin(45 degrees), and 20 degrees across the half turn, where that part hardly changes,
    // next to nothing.
    const float quarter = std::sin(glm::radians(45.0f));
    // Each enemy lies along the new heading. At -170 degrees, 2 units ahead is (2 sin 170, 2 cos
    // 170) = (0.347, -1.97). The quarter turn adds 20 x 0.707 = 14.14 to the base of 1.5, 15.64 in
    // all.
    for (const Case c : {Case{"still", 0.0f, 0.0f, {0.0f, 1.5f}, 1.5f},
                         Case{"quarter turn", 0.0f, 90.0f, {-1.5f, 0.0f}, 1.5f + 20.0f * quarter},
                         Case{"across the half turn", 170.0f, -170.0f, {0.347f, -1.97f}, 1.5f}}) {
        SCOPED_TRACE(c.what);
        soul::StatsHolder::weaponStats s = Stats(1.5f, 1.0f, 0.0f);
        // For the blade this is its length, checked through the scale below.
        s.miscOne = 2.0f;
        // The damage a swing adds for each unit of measured turn.
        s.miscTwo = 20.0f;
        VolumeScene t(s, {}, vec3(0.0f));
        auto& blade =
            Instantiate(soul::ClaymoreBladeTemplate()).GetRequiredComponent<soul::BladeScript>();
        blade.myStats = s;
        // Comes after myStats is assigned, since it applies those values to the blade.
        blade.SetStats();
        EXPECT_EQ(blade.blade->transform().localScale(), vec3(1.0f, 2.0f, 1.0f));
        t.ship->transform().SetPosition(vec3(0.0f));
        t.ship->transform().SetRotation(QuatZ(c.from));
        // Lets the blade settle on the starting heading, so that getting there is not measured as
        // a swing.
        t.fx.Frames(2);
        // Put in only now, so the one recorded hit belongs to the turn that follows.
        HitRecorder& enemy = t.Enemy(c.enemyAt, vec2(0.4f));
        t.ship->transform().SetRotation(QuatZ(c.to));
        t.fx.Frames(3);
        // The blade rests on the enemy for several frames, and that still counts as a single hit.
        ASSERT_EQ(enemy.hits.size(), 1u);
        EXPECT_NEAR(enemy.hits[0].damage, c.damage, 1e-3f);
        EXPECT_FLOAT_EQ(enemy.hits[0].force, 30.0f);
        EXPECT_FLOAT_EQ(enemy.hits[0].timeStop, 0.0f);
        EXPECT_TRUE(t.Playing("lilBlast"));
        EXPECT_EQ(blade.transform().position(), t.ship->transform().position());
        EXPECT_NEAR(AngleZ(blade.transform().rotation()), c.to, 1e-3f);
    }
}

TEST(ToxicCloudTest, EnemiesInsideShareOneQuarterSecondTimer) {
    struct Case {
        int enemies;
        float seconds;
        int hits;  // summed over the enemies inside
    };
    // Each step adds 0.02 s per enemy inside; the timer fires once it passes 0.25.
    for (const Case c : {Case{1, 1.0f, 3}, Case{2, 1.0f, 7}}) {
        SCOPED_TRACE(c.enemies);
        VolumeScene t(Stats(1.0f, 1.0f, 0.0f), {}, vec3(0.0f));
        // Created as a child of the ship, which is how the cloud is carried along.
        GameObject& cloud = Instantiate(soul::ToxicCloudTemplate(), vec3(0.0f), quat(1, 0, 0, 0),
                                        &t.ship->transform());
        std::vector<HitRecorder*> inside;
        for (int i = 0; i < c.enemies; ++i)
            inside.push_back(&t.Enemy(vec2(0.8f * (i + 1), 0.0f), vec2(0.3f)));
        HitRecorder& outside = t.Enemy(vec2(6.0f, 0.0f), vec2(0.3f));
        t.fx.Step(c.seconds);
        int hits = 0;
        for (HitRecorder* e : inside) {
            for (const auto& h : e->hits) {
                EXPECT_FLOAT_EQ(h.damage, 0.25f);
                EXPECT_FLOAT_EQ(h.force, 0.0f);
                ++hits;
            }
        }
        EXPECT_EQ(hits, c.hits);
        EXPECT_TRUE(outside.hits.empty());
        // This reference reads as empty once the object is destroyed, so it can still be tested
        // when the cloud is gone.
        const Ref<GameObject> held(cloud);
        soul::ShipMain::dead = true;
        t.fx.Frames(2);
        EXPECT_FALSE(held) << "gone with the ship";
        // The flag is shared by all ships, so it is cleared before the next case builds its scene.
        soul::ShipMain::dead = false;
    }
}

TEST(GrenadeTest, WhatEachSidesGrenadeBurstsOn) {
    struct Case {
        bool enemy;
        const char* target;
        bool bursts;
    };
    // Each side's grenade bursts on the other side's tag and on walls, and passes its own side.
    for (const Case c :
         {Case{false, "ENEMY", true}, Case{false, "WALL", true}, Case{false, "PLAYER", false},
          Case{true, "PLAYER", true}, Case{true, "WALL", true}, Case{true, "ENEMY", false}}) {
        SCOPED_TRACE(testing::Message() << (c.enemy ? "enemy's on " : "ship's on ") << c.target);
        VolumeScene t(Stats(1.0f, 1.0f, 0.0f),
                      {{&soul::GrenadeExplosionTemplate(), false}, {&soul::BoomEffect(), true}},
                      vec3(0.0f, -20.0f, 0.0f));
        // A heading that differs from the grenade's -90, so the blast's rotation shows which of
        // the two it took.
        t.ship->transform().SetRotation(QuatZ(30.0f));
        // Only the tag matters here; the real ship waits 20 units below the flight line.
        t.Solid(c.target, vec2(3.0f, 0.0f), vec2(0.5f, 4.0f));
        GameObject& obj =
            Instantiate(c.enemy ? soul::EnemyGrenadeTemplate() : soul::GrenadeTemplate(),
                        vec3(0.0f), QuatZ(-90.0f));
        obj.SendMessage("CallOnHit", 5.0f);
        EXPECT_TRUE(obj.activeSelf()) << "grenades cannot be shot down";
        t.fx.Step(0.5f);
        EXPECT_EQ(obj.activeSelf(), !c.bursts);
        soul::GenericPool& pool =
            c.enemy ? t.pools->effectPools["boom"] : t.pools->pools["grenade-explosion"];
        // The pool may have made nothing if no blast was asked for, and an empty list has no
        // front.
        GameObject* blast = pool.poolList.empty() ? nullptr : pool.poolList.front().get();
        const bool out = blast && blast->activeSelf();
        EXPECT_EQ(out, c.bursts);
        if (!out) continue;
        EXPECT_NEAR(blast->transform().position().x, obj.transform().position().x, 1e-4f);
        const float facing = c.enemy ? -90.0f : 30.0f;  // the ship's for the ship's grenade
        EXPECT_NEAR(AngleZ(blast->transform().rotation()), facing, 1e-3f);
    }
}

}  // namespace
