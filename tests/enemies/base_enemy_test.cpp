/*
 * Follows an enemy from its entry through waking, hits, knock-back, death and drops to its reuse
 * after being switched off, and also covers sounds, aiming, contacts and gripping. Each test
 * builds an EnemyScene and spawns an enemy at a position, with an optional setup callback and
 * starting angle; the recording wrapper counts calls such as idle moves and deaths. Many tests run
 * one frame first so that the enemy is awake, then call its methods directly. Game time and real
 * time are told apart by slowing the clock, and the ship's death flag, the clock and the random
 * state are shared through statics.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/EyeScript.h"
#include "enemies/BaseEnemy.h"
#include "enemies/GripEnemy.h"
#include "enemies/StunEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision2D.h"
#include "presentation/ParticleHelper.h"
#include "support/EnemyScene.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::EnemyScene;

using Probe = soul::test::RecordingEnemy<BaseEnemy>;
using Gripper = soul::test::RecordingEnemy<GripEnemy>;

/// A controller with the parameters enemies and eyes set and no states to consume them, so a
/// test reads back what was asked of it.
std::shared_ptr<const AnimatorController> ParametersOnly() {
    // Built on the first call and then shared by all animators, which is possible because the
    // controller is const.
    static const auto controller = [] {
        AnimatorControllerBuilder b;
        b.Trigger("dead").Bool("excited");
        b.State("still", nullptr);
        return b.Build();
    }();
    return controller;
}

/// Gives `enemy` one eye (sprite, animator, EyeScript) as a child.
EyeScript& GiveEye(BaseEnemy& enemy) {
    GameObject& eyeObj =
        enemy.gameObject().scene().CreateObject("Eye", &enemy.gameObject().transform());
    auto& rend = eyeObj.AddComponent<SpriteRenderer>();
    auto& anim = eyeObj.AddComponent<Animator>();
    anim.SetController(ParametersOnly());
    auto& eye = eyeObj.AddComponent<EyeScript>();
    eye.myRend = &rend;
    eye.myEyeAnim = &anim;
    // The enemy keeps its eyes in two lists, the objects and their scripts, and both get an entry
    // here.
    enemy.myEyes.emplace_back(&eyeObj);
    enemy.myEyeScripts.emplace_back(&eye);
    return eye;
}

std::shared_ptr<const AudioClip> Clip() {
    // 4800 samples at 48000 a second last a tenth of a second, so the tests read isPlaying before
    // letting any time pass.
    static const auto clip = AudioClip::Create("blip", std::vector<float>(4800, 0.1f), 1, 48000);
    return clip;
}

AudioSource& GiveSource(BaseEnemy& enemy) {
    return enemy.gameObject().AddComponent<AudioSource>();
}

/// The scales of the explosion effects out of their pool, in pool order.
std::vector<float> EffectSizes(const EnemyScene& t) {
    std::vector<float> out;
    // Pool slots can be empty, hence the null check. The scale tells the effects apart: 0.2 for a
    // hit and 0.4 for a death.
    for (const auto& o : t.explosion->poolList) {
        if (o && o->activeSelf()) out.push_back(o->transform().localScale().x);
    }
    return out;
}

TEST(BaseEnemyTest, EnablingResetsItsLifeAndTheAiWakesAfterInnactiveTimeOfGameTime) {
    EnemyScene t;
    TimeManager::instance->StartTimeOverride(0.5f, 1);
    // Lets the half speed take hold before the enemy exists, so its whole wait runs on the slowed
    // clock.
    t.fx.Frames(1);
    Probe& e = t.Enemy<Probe>({0, 3}, [](Probe& p) { p.innactiveTime = 2.0f; });
    EXPECT_FLOAT_EQ(e.distanceFromPlayer, 1000.0f);
    EXPECT_FLOAT_EQ(e.health, 3.0f);
    EXPECT_FALSE(e.active);
    EXPECT_TRUE(e.alive);
    EXPECT_EQ(e.starts, 1);
    ASSERT_EQ(t.reg->enemiesOnScreen.size(), 1u);
    EXPECT_EQ(t.reg->enemiesOnScreenScripts[0].get(), &e);

    // Two game seconds are four real ones at half speed: straight ahead at 20 until then.
    t.fx.Step(3.9f);
    EXPECT_FALSE(e.active);
    EXPECT_EQ(e.idleMoves, 0);
    EXPECT_NEAR(e.rbe->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(e.rbe->velocity().y, 20.0f, 1e-4f);
    // 3.9 + 0.2 = 4.1 real seconds, just past the expected 4, so the two steps bracket the moment
    // of waking.
    t.fx.Step(0.2f);
    EXPECT_TRUE(e.active);
    EXPECT_GT(e.idleMoves, 0);
}

// The wait is force / 5, held between 0.01 and 2 seconds: 100 / 5 = 20 becomes 2, and 0.02 / 5 =
// 0.004 becomes 0.01. The same waits are expected at half speed, which shows that they count real
// seconds.
TEST(BaseEnemyTest, AKnockBackStopsTheAiForForceOverFiveRealSecondsWithinLimits) {
    struct Case {
        float force, wait, timeScale;
    };
    // Frames of 5 ms are fine enough to see the shortest wait, which spans two of them.
    const float frame = 0.005f;
    for (const Case c : {Case{20, 2, 1}, Case{100, 2, 1}, Case{0.02f, 0.01f, 1}, Case{20, 2, 0.5f},
                         Case{100, 2, 0.5f}, Case{0.02f, 0.01f, 0.5f}}) {
        EnemyScene t(frame);
        Probe& e = t.Enemy<Probe>({3, 0});
        TimeManager::instance->StartTimeOverride(c.timeScale, 1);
        t.fx.Frames(1);
        ASSERT_TRUE(e.active);

        // The hit comes from the origin and the enemy stands at x = 3, so it is thrown along +x at
        // a speed equal to the force. One damage leaves it alive, which a knock-back needs.
        e.InflictDamage(1.0f, c.force, 0.0f, vec2(0, 0));
        EXPECT_FALSE(e.active);
        EXPECT_NEAR(e.rbe->velocity().x, c.force, 1e-4f) << c.force;  // away from the hit
        EXPECT_NEAR(e.rbe->velocity().y, 0.0f, 1e-4f);
        float waited = 0.0f;
        // The 3 second limit ends the loop if the enemy never wakes, and the upper bound below
        // then fails.
        while (!e.active && waited < 3.0f) {
            t.fx.Frames(1);
            waited += frame;
        }
        EXPECT_GE(waited, c.wait - 1e-4f) << c.force << " at " << c.timeScale;
        // Waking may come up to one frame after the wait ends; the extra half frame absorbs
        // rounding in the sum.
        EXPECT_LE(waited, c.wait + 1.5f * frame) << c.force << " at " << c.timeScale;
        EXPECT_FLOAT_EQ(BaseEnemy::KnockbackWait(c.force), c.wait);
    }
}

// A second hit does not cancel the first one's timer. The waits end at 1 second and at 0.5 + 2 =
// 2.5 seconds, and at 1.05 the enemy is already awake.
TEST(BaseEnemyTest, OverlappingKnockBacksEachWakeTheAiWhenTheirOwnWaitEnds) {
    EnemyScene t;
    Probe& e = t.Enemy<Probe>({3, 0});
    t.fx.Frames(1);
    e.InflictDamage(0.1f, 5.0f, 0.0f, vec2(0));  // 1 s
    t.fx.Step(0.5f);
    e.InflictDamage(0.1f, 10.0f, 0.0f, vec2(0));  // 2 s from now
    t.fx.Step(0.55f);
    EXPECT_TRUE(e.active);  // the first one's end
}

// Starting from 3 health, a hit that brings it to exactly 0 kills, and a larger one leaves it
// negative, as 3 - 5 = -2. A killing hit shows the death effect alone, without the hit effect.
TEST(BaseEnemyTest, OnlyANonLethalHitShakesSparksAndKnocksBack) {
    struct Case {
        float damage;
        float healthAfter;
        bool dies;
        std::vector<float> effects;  // hit 0.2, death 0.4
    };
    for (const Case& c :
         {Case{1, 2, false, {0.2f}}, Case{3, 0, true, {0.4f}}, Case{5, -2, true, {0.4f}}}) {
        EnemyScene t;
        Probe& e = t.Enemy<Probe>({2, 0});
        t.fx.Frames(1);
        e.InflictDamage(c.damage, 20.0f, 0.0f, vec2(0));
        EXPECT_FLOAT_EQ(e.health, c.healthAfter) << c.damage;
        EXPECT_EQ(e.alive, !c.dies) << c.damage;
        EXPECT_EQ(e.deaths, c.dies ? 1 : 0) << c.damage;
        // A knock-back stops the AI and throws the enemy; the killing hit stops it dead.
        EXPECT_EQ(e.active, c.dies) << c.damage;
        EXPECT_FLOAT_EQ(glm::length(e.rbe->velocity()), c.dies ? 0.0f : 20.0f) << c.damage;
        EXPECT_EQ(EffectSizes(t), c.effects) << c.damage;
        // Checked for all three cases, so a death shakes the camera too.
        EXPECT_TRUE(t.arena->camShaker->shaking);
        for (const auto& o : t.explosion->poolList) {
            if (!o || !o->activeSelf()) continue;
            auto* ps = o->GetComponent<ParticleHelper>()->particles[0].get();
            EXPECT_EQ(ps->startColor, e.myRend->color);  // in the enemy's colour
        }
    }
}

// Health keeps falling after death, 3 - 3 - 1 - 1 = -2, but the death handling and its effect
// happen once.
TEST(BaseEnemyTest, ADeadEnemyTakesFurtherHitsButDiesOnceAndAnInvincibleOneTakesNone) {
    EnemyScene t;
    Probe& e = t.Enemy<Probe>({2, 0});
    t.fx.Frames(1);
    e.InflictDamage(3.0f, 20.0f, 0.0f, vec2(0));
    e.InflictDamage(1.0f, 20.0f, 0.0f, vec2(0));
    e.InflictDamage(1.0f, 20.0f, 0.0f, vec2(0));
    EXPECT_FLOAT_EQ(e.health, -2.0f);
    EXPECT_EQ(e.deaths, 1);
    EXPECT_EQ(EffectSizes(t).size(), 1u);  // the death's only

    Probe& shielded = t.Enemy<Probe>({-2, 0});
    t.fx.Frames(1);
    shielded.invinsible = true;
    shielded.InflictDamage(5.0f, 20.0f, 0.0f, vec2(0));
    EXPECT_FLOAT_EQ(shielded.health, 3.0f);
    EXPECT_TRUE(shielded.active);
    EXPECT_EQ(shielded.deaths, 0);
    // Still the first enemy's death effect; the blocked hit added none.
    EXPECT_EQ(EffectSizes(t).size(), 1u);
}

// Despite its name, SetInvisible turns on invulnerability. At half speed, 1.05 real seconds are
// about 0.53 game seconds, so protection that has ended by then must be timed in real seconds.
TEST(BaseEnemyTest, SetInvisibleIgnoresHitsForRealSeconds) {
    EnemyScene t;
    Probe& e = t.Enemy<Probe>({2, 0});
    TimeManager::instance->StartTimeOverride(0.5f, 1);
    t.fx.Frames(1);
    e.SetInvisible(1.0f);
    t.fx.Step(0.9f);
    e.InflictDamage(1.0f, 0.0f, 0.0f, vec2(0));
    EXPECT_FLOAT_EQ(e.health, 3.0f);
    t.fx.Step(0.15f);
    EXPECT_FALSE(e.invinsible);
    e.InflictDamage(1.0f, 0.0f, 0.0f, vec2(0));
    EXPECT_FLOAT_EQ(e.health, 2.0f);
}

// Calls OnDeath directly, without damage. The starting angle of 90 degrees makes the turn to
// upright visible, and the position at x = 40 lies off screen, where the game must not freeze.
TEST(BaseEnemyTest, DeathStopsTurnsUprightHidesTheEyesAndFreezesTheGameOnlyOnScreen) {
    struct Case {
        vec2 at;
        bool freezes;
    };
    for (const Case c : {Case{{2, 1}, true}, Case{{40, 0}, false}}) {
        EnemyScene t;
        Probe& e = t.Enemy<Probe>(
            c.at, [](Probe& p) { p.freezeTime = 0.5f; }, 90.0f);
        EyeScript& eye = GiveEye(e);
        auto& anim = e.gameObject().AddComponent<Animator>();
        anim.SetController(ParametersOnly());
        e.myAnim = &anim;
        t.fx.Frames(1);
        // Makes sure the eye is showing first, or the later check that it is hidden would prove
        // nothing.
        ASSERT_TRUE(eye.myRend->enabled());

        e.OnDeath();
        EXPECT_FALSE(e.alive);
        EXPECT_TRUE(e.active);  // the switch-off ends its life, not the death
        // A dying enemy stays registered until it is switched off; the reuse test sees the list
        // empty after DestroyEnemy.
        EXPECT_EQ(t.reg->enemiesOnScreen.size(), 1u);
        EXPECT_NEAR(e.transform().eulerZ(), 0.0f, 1e-3f);
        EXPECT_EQ(e.rbe->velocity(), vec2(0.0f));
        EXPECT_FALSE(eye.myRend->enabled());
        EXPECT_TRUE(anim.GetTrigger("dead"));
        EXPECT_EQ(EffectSizes(t), std::vector<float>{0.4f});
        EXPECT_EQ(TimeManager::instance->currentPriority() == TimeManager::kFreezePriority,
                  c.freezes)
            << c.at.x;
        // The freeze sets the time scale to 0 within the OnDeath call itself, as no frame runs in
        // between.
        EXPECT_EQ(Time::timeScale == 0.0f, c.freezes) << c.at.x;
    }
}

// A draw from 1 to 100 must be strictly greater than the threshold. With a draw of 40, a threshold
// of 39 drops the item and 40 does not. Any draw beats 0, so in the perk cases it is the perk
// alone that prevents the drop.
TEST(BaseEnemyTest, AmmoAndHealthDropWhenTheirDrawLandsAboveTheUpgradeAndNeverWithTheirPerk) {
    struct Case {
        const char* upgrade;
        const char* perk;
        const char* pool;
        int thresholdFromDraw;  // the threshold is the draw plus this
        float fixedThreshold;   // used instead when not negative
        bool perkOn;
        bool drops;
    };
    const Case cases[] = {
        {"ammoDrop", "ammo vamp", "ammo", -1, -1, false, true},
        {"ammoDrop", "ammo vamp", "ammo", 0, -1, false, false},
        {"ammoDrop", "ammo vamp", "ammo", 0, 100, false, false},
        {"ammoDrop", "ammo vamp", "ammo", 0, 0, true, false},
        {"healthDrop", "regenerator", "health", -1, -1, false, true},
        {"healthDrop", "regenerator", "health", 0, -1, false, false},
        {"healthDrop", "regenerator", "health", 0, 0, true, false},
    };
    for (const Case& c : cases) {
        EnemyScene t;
        Probe& e = t.Enemy<Probe>({2, 0});
        t.fx.Frames(1);
        // Ammunition is drawn first; with its threshold at 100 it never drops and takes no
        // rotation draw, so the health draw is the second one.
        const bool health = std::string(c.pool) == "health";
        // Looks ahead at the next two draws and then restores the generator, so SpawnItems draws
        // the same numbers. Without the restore the thresholds would be set against draws already
        // used up.
        const Random::State before = Random::state();
        const int first = Random::RangeInt(1, 100);
        const int second = Random::RangeInt(1, 100);
        Random::setState(before);
        const int draw = health ? second : first;
        t.Upgrade(c.upgrade) = c.fixedThreshold >= 0
                                   ? c.fixedThreshold
                                   : static_cast<float>(draw + c.thresholdFromDraw);
        t.SetPerk(c.perk, c.perkOn);
        e.SpawnItems(e.transform());
        GenericPool& pool = health ? *t.health : *t.ammo;
        EXPECT_EQ(EnemyScene::Out(pool), c.drops ? 1 : 0)
            << c.upgrade << " threshold " << t.Upgrade(c.upgrade) << " draw " << draw
            << (c.perkOn ? " with perk" : "");
        EXPECT_EQ(EnemyScene::Out(health ? *t.ammo : *t.health), 0) << c.upgrade;
    }
}

TEST(BaseEnemyTest, SoulsAreTheCoinsPlusTheTruncatedUpgradeEachTurnedByWholeDegrees) {
    struct Case {
        int coins;
        float soulDrop;
        int dropped;
    };
    for (const Case c : {Case{3, 1.9f, 4}, Case{0, 0.0f, 0}, Case{0, 2.7f, 2}, Case{2, -0.5f, 2}}) {
        EnemyScene t;
        Probe& e = t.Enemy<Probe>({2, 1}, [&](Probe& p) { p.coins = c.coins; });
        t.fx.Frames(1);
        t.Upgrade("soulDrop") = c.soulDrop;
        e.SpawnItems(e.transform());
        EXPECT_EQ(EnemyScene::Out(*t.coins), c.dropped) << c.coins << " + " << c.soulDrop;
        for (const auto& o : t.coins->poolList) {
            if (!o->activeSelf()) continue;
            EXPECT_EQ(o->transform().position(), e.transform().position());
            const float angle = o->transform().eulerZ();
            // The angle is random, so the check is just that it lies on a whole degree.
            EXPECT_NEAR(angle, std::round(angle), 1e-3f);
        }
    }
}

// With 3 maximum health the bar gains 5 * 3 = 15, from 10 to 25, and the allowance time becomes 1.
// Outside this mode both stay untouched.
TEST(BaseEnemyTest, InThePurgatoryModeADeathFillsTheScoreBarByFiveTimesMaxHealth) {
    for (const bool arcade : {false, true}) {
        EnemyScene t;
        Probe& e = t.Enemy<Probe>({2, 0});
        t.fx.Frames(1);
        t.stats->Arcade = arcade;
        t.scoreBar->fillAmount = 10.0f;
        e.SpawnItems(e.transform());
        EXPECT_FLOAT_EQ(t.scoreBar->fillAmount, arcade ? 25.0f : 10.0f);
        EXPECT_FLOAT_EQ(t.scoreBar->allowanceTime, arcade ? 1.0f : 0.0f);
    }
}

// Silencing mutes the enemy's own death sound and the blast; a dead ship mutes the first but not
// the second.
TEST(BaseEnemyTest, SoundsPlayOnlyWhileNeitherTheEnemyIsSilencedNorTheShipDead) {
    struct Case {
        bool silenced, shipDead, plays, blasts;
    };
    // The big blast of the sound player asks only whether this enemy was silenced.
    for (const Case c : {Case{false, false, true, true}, Case{true, false, false, false},
                         Case{false, true, false, true}}) {
        EnemyScene t;
        Probe& e = t.Enemy<Probe>({2, 0});
        AudioSource& death = GiveSource(e);
        e.deathPlayer = &death;
        e.deathSounds = {Clip()};
        t.fx.Frames(1);
        if (c.silenced) e.Silence();
        // A static that outlives the scene, so each case sets it. It is set after the frame, once
        // the enemy has started normally.
        ShipMain::dead = c.shipDead;
        e.OnDeath();
        EXPECT_EQ(death.isPlaying(), c.plays) << c.silenced << c.shipDead;
        EXPECT_EQ(t.BlastPlaying(), c.blasts) << c.silenced << c.shipDead;
        if (!c.plays) continue;
        // Volume and pitch vary from one death to the next, so the test checks their ranges.
        EXPECT_GE(death.volume, 0.6f);
        EXPECT_LE(death.volume, 0.8f);
        EXPECT_GE(death.pitch, 0.8f);
        EXPECT_LE(death.pitch, 1.2f);
    }
}

// distanceFromPlayer is compared as a squared distance: a range of 3 gives a limit of 9. Below it
// the enemy becomes excited, above it calms down, and at exactly 9 it keeps its state.
TEST(BaseEnemyTest, ExcitementFollowsTheSquaredRangeWithEyesAndSound) {
    EnemyScene t;
    Probe& e = t.Enemy<Probe>({2, 0}, [](Probe& p) { p.excitementRange = 3.0f; });
    AudioSource& voice = GiveSource(e);
    e.excitePlayer = &voice;
    e.excitedSounds = {Clip()};
    EyeScript& eye = GiveEye(e);
    // The frame has to come before the distances are written, because from here on the test
    // supplies them by hand and calls the check itself.
    t.fx.Frames(1);

    e.distanceFromPlayer = 9.0f;  // on the edge: neither in nor out
    e.CheckExcitement();
    EXPECT_FALSE(e.excited);
    e.distanceFromPlayer = 8.9f;
    e.CheckExcitement();
    EXPECT_TRUE(e.excited);
    EXPECT_TRUE(eye.myEyeAnim->GetBool("excited"));
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_FLOAT_EQ(voice.volume, 0.5f);
    EXPECT_GE(voice.pitch, 0.8f);
    EXPECT_LE(voice.pitch, 1.2f);

    e.distanceFromPlayer = 9.1f;
    e.CheckExcitement();
    EXPECT_FALSE(e.excited);
    EXPECT_FALSE(eye.myEyeAnim->GetBool("excited"));
    EXPECT_FALSE(voice.isPlaying());

    // Silencing stops what plays and keeps the enemy quiet for good.
    e.distanceFromPlayer = 1.0f;
    e.CheckExcitement();
    ASSERT_TRUE(voice.isPlaying());
    e.Silence();
    EXPECT_FALSE(voice.isPlaying());
    // Leaving and re-entering the range starts a fresh excitement, which would play the sound
    // again if silencing stopped only the current one.
    e.distanceFromPlayer = 100.0f;
    e.CheckExcitement();
    e.distanceFromPlayer = 1.0f;
    e.CheckExcitement();
    EXPECT_FALSE(voice.isPlaying());
}

// Once the ship is dead, an awake enemy runs its dead-ship step each frame instead of its idle
// move, even if it has died itself. One still waiting to wake does neither.
TEST(BaseEnemyTest, AfterTheShipDiesOnlyActiveEnemiesActAndEvenDeadOnesDo) {
    struct Case {
        bool awake, alive;
        bool runs;
    };
    for (const Case c :
         {Case{true, true, true}, Case{true, false, true}, Case{false, true, false}}) {
        EnemyScene t;
        Probe& e =
            t.Enemy<Probe>({2, 0}, [&](Probe& p) { p.innactiveTime = c.awake ? 0.0f : 9.0f; });
        t.fx.Frames(2);
        if (!c.alive) e.OnDeath();
        // Awake enemies may already have moved, so the test compares against this count and not
        // against zero.
        const int idleBefore = e.idleMoves;
        ShipMain::dead = true;
        t.fx.Frames(5);
        EXPECT_EQ(e.deadShipFrames, c.runs ? 5 : 0) << c.awake << c.alive;
        EXPECT_EQ(e.idleMoves, idleBefore);
    }
}

// An angle of 0 faces up and angles grow counterclockwise, so a target to the right is at -90 and
// one to the left at 90. The offset is added on top.
TEST(BaseEnemyTest, AimingTurningAndMovingFollowTheEnemysUpDirection) {
    EnemyScene t;
    Probe& e = t.Enemy<Probe>({1, 1}, [](Probe& p) { p.turnRate = 6.0f; });
    t.fx.Frames(1);
    // The entry movement has already shifted the enemy during the frame; putting it back makes the
    // angles below exact.
    e.transform().SetPosition(vec3(1, 1, 0));
    struct Aim {
        vec2 at;
        float offset, angle;
    };
    for (const Aim a :
         {Aim{{1, 5}, 0, 0}, Aim{{5, 1}, 0, -90}, Aim{{1, 5}, 180, 180}, Aim{{-3, 1}, 0, 90}}) {
        e.SetTarget(vec3(a.at, 0), a.offset);
        EXPECT_EQ(e.target, vec3(a.at, 0));
        // Comparing through DeltaAngle lets 180 and -180 count as the same direction.
        EXPECT_NEAR(std::fabs(DeltaAngle(AngleZ(e.angleToTarget), a.angle)), 0.0f, 1e-3f)
            << a.at.x << "," << a.at.y << " +" << a.offset;
    }

    // A tenth of the way per frame at 6 per second and 60 frames a second.
    e.transform().SetEulerZ(0.0f);
    e.SetTarget(vec3(5, 1, 0), 0.0f);
    e.RotateToTarget();
    // The target is 90 degrees to the right, so one call turns a tenth of that, to -9.
    EXPECT_NEAR(e.transform().eulerZ(), -9.0f, 1e-2f);

    e.SetTarget(vec3(1, -4, 0), 0.0f);
    e.SnapToPlayer();
    // The direction is the full offset to the target, (1, -4) - (1, 1) = (0, -5), not a unit
    // vector.
    EXPECT_EQ(e.direction, vec2(0, -5));
    EXPECT_NEAR(std::fabs(e.transform().eulerZ()), 180.0f, 1e-3f);
    // The speed is applied along the direction the enemy now faces, which is straight down after
    // the snap.
    e.SetVelocity(5.0f);
    EXPECT_NEAR(e.rbe->velocity().y, -5.0f, 1e-4f);

    // Away from the ship at the origin, all the way with a fast turn.
    e.turnRate = 1000.0f;
    e.transform().SetPosition(vec3(0, 3, 0));
    e.runFromPlayer();
    EXPECT_NEAR(e.transform().eulerZ(), 0.0f, 1e-3f);
}

// Sorting goes by the tag of the object touched: wall, enemy and ship each reach their own
// handler, and an object without such a tag reaches none.
TEST(BaseEnemyTest, ContactsCallTheHandlerOfTheOtherObjectsTag) {
    EnemyScene t;
    Gripper& e = t.Enemy<Gripper>({2, 0});
    t.fx.Frames(1);
    GameObject& wall = t.fx.Create("wall");
    wall.tag = "WALL";
    GameObject& other = t.fx.Create("other enemy");
    other.tag = "ENEMY";
    GameObject& thing = t.fx.Create("thing");
    // Hands the enemy a collision made by hand, so no physics step is needed.
    const auto touch = [&](GameObject& o) {
        Collision2D c;
        c.gameObject = &o;
        e.OnCollisionEnter2D(c);
    };
    touch(wall);
    touch(other);
    touch(thing);
    EXPECT_EQ(e.wallHits, 1);
    EXPECT_EQ(e.enemyHits, std::vector<GameObject*>{&other});
    EXPECT_EQ(e.shipHits, 0);
    touch(t.ship->gameObject());
    EXPECT_EQ(e.shipHits, 1);

    Collision2D leaving;
    leaving.gameObject = &wall;
    e.OnCollisionExit2D(leaving);
    // Leaving a wall must not clear the flag, because touching refers to contact with the ship.
    EXPECT_TRUE(e.touching);
    leaving.gameObject = &t.ship->gameObject();
    e.OnCollisionExit2D(leaving);
    EXPECT_FALSE(e.touching);
}

// Covers the grip from first contact to release: a real collision starts it, it follows the ship
// while apart, and it ends once the distance exceeds gripRange.
TEST(BaseEnemyTest, AGripperFlyingIntoTheShipLatchesOnAndLetsGoBeyondGripRange) {
    EnemyScene t;
    // Facing down from above the ship, it enters at speed 20 straight into it.
    Gripper& e = t.Enemy<Gripper>(
        {0, 2.5f},
        [](Gripper& g) {
            g.gripStrength = 1.5f;
            g.gripRange = 3.0f;
            g.gripFollowSpeed = 4.0f;
            g.turnRate = 1000.0f;
            g.angleToTarget = QuatZ(180.0f);  // the first turn on enabling keeps it so
            g.innactiveTime = 9.0f;           // only the entry moves it
        },
        180.0f);
    // At speed 20 the 2.5 units take at most an eighth of a second, so thirty frames are plenty;
    // the limit stops the loop if contact never comes.
    for (int i = 0; i < 30 && e.shipHits == 0; ++i) t.fx.Frames(1);
    ASSERT_EQ(e.shipHits, 1);
    EXPECT_TRUE(e.touching);
    EXPECT_FLOAT_EQ(e.grip, 1.5f);
    EXPECT_EQ(t.ship->gripEnemy.get(), &e.gameObject());

    // Gripping but not touching: it follows the ship at its follow speed.
    t.ship->transform().SetPosition(vec3(0, 0, 0));
    // Clears whatever motion the collision gave the ship, so the enemy follows a ship at rest.
    t.ship->GetComponent<Rigidbody2D>()->SetVelocity(vec2(0));
    e.transform().SetPosition(vec3(0, 2, 0));
    e.touching = false;
    // The long inactive time would keep the AI asleep, so it is woken by hand.
    e.active = true;
    t.fx.Frames(2);
    EXPECT_GT(e.grip, 0.0f);
    // The ship is straight below, so the follow speed of 4 appears as -4 on the y axis.
    EXPECT_NEAR(e.rbe->velocity().y, -4.0f, 1e-3f);
    const int movesBefore = e.idleMoves;
    EXPECT_GT(movesBefore, 0);

    // Out of range: the grip breaks on the next gripping frame.
    t.ship->transform().SetPosition(vec3(0, -5, 0));
    // The ship is now about 7 units away, well past the range of 3.
    t.fx.Frames(2);
    EXPECT_FLOAT_EQ(e.grip, 0.0f);
}

// While the ship's gripped flag is set, the enemy's hit costs it no health.
TEST(BaseEnemyTest, AStunEnemyStunsTheShipUnlessItIsEscapingAGrip) {
    for (const bool escaping : {false, true}) {
        EnemyScene t;
        auto& e = t.Enemy<StunEnemy>({0, 3}, [](StunEnemy& s) { s.stunDamage = 2.0f; });
        t.fx.Frames(1);
        t.ship->gripped = escaping;
        const float before = t.ship->health();
        e.ShipHit();
        EXPECT_EQ(t.ship->health() < before, !escaping) << escaping;
    }
}

// Marks which state belongs to one life and which survives the switch-off. Health, alive, active,
// distance and entry speed start anew, while grip, touching, excitement, target, silence and a
// hand-set invulnerability carry over.
TEST(BaseEnemyTest, ReuseKeepsGripTargetsAndFlagsButResetsHealthAndWaking) {
    EnemyScene t;
    Gripper& e = t.Enemy<Gripper>({2, 0}, [](Gripper& g) {
        g.gripStrength = 1.0f;
        g.innactiveTime = 0.5f;
    });
    // Sixty frames are about a second, well past the 0.5 second wait, so the enemy is awake and
    // the later check that it sleeps again means something.
    t.fx.Frames(60);
    e.ShipHit();
    e.excited = true;
    e.target = vec3(4, 5, 0);
    e.angleToTarget = QuatZ(30.0f);
    e.invinsible = true;
    e.Silence();
    e.InflictDamage(0.0f, 0.0f, 0.0f, vec2(0));  // invincible: nothing
    // Lowered for one hit so that health drops to 2 and its reset to 3 can be seen, then raised
    // again to test that the flag survives.
    e.invinsible = false;
    e.InflictDamage(1.0f, 0.0f, 0.0f, vec2(0));
    e.invinsible = true;
    e.OnDeath();
    e.DestroyEnemy();  // as the death animation ends
    // Switching off leaves the distance at 100, and enabling sets it to 1000, so the two values
    // tell the steps apart.
    EXPECT_FLOAT_EQ(e.distanceFromPlayer, 100.0f);
    EXPECT_TRUE(t.reg->enemiesOnScreen.empty());

    e.gameObject().SetActive(true);
    EXPECT_FLOAT_EQ(e.grip, 1.0f);  // comes back gripping
    EXPECT_TRUE(e.touching);
    EXPECT_TRUE(e.excited);
    EXPECT_TRUE(e.invinsible);
    EXPECT_TRUE(e.isSilenced());
    EXPECT_EQ(e.target, vec3(4, 5, 0));
    EXPECT_NEAR(AngleZ(e.angleToTarget), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(e.health, 3.0f);
    EXPECT_TRUE(e.alive);
    EXPECT_FALSE(e.active);
    EXPECT_FLOAT_EQ(e.distanceFromPlayer, 1000.0f);
    EXPECT_FLOAT_EQ(glm::length(e.rbe->velocity()), 20.0f);
    // Starts are counted per enable, so the second life makes two.
    EXPECT_EQ(e.starts, 2);
}

// Unlike the flag set by hand in the reuse test, protection from SetInvisible ends with the life,
// even with nearly all of its 5 seconds left. Otherwise a reused enemy could stay invulnerable
// with no timer to end it.
TEST(BaseEnemyTest, AnInvulnerabilityCutShortBySwitchingOffDoesNotOutliveTheLife) {
    EnemyScene t;
    Probe& e = t.Enemy<Probe>({2, 0});
    t.fx.Frames(1);
    e.SetInvisible(5.0f);
    e.DestroyEnemy();
    e.gameObject().SetActive(true);
    EXPECT_FALSE(e.invinsible);
    t.fx.Frames(1);
    e.InflictDamage(1.0f, 0.0f, 0.0f, vec2(0));
    EXPECT_FLOAT_EQ(e.health, 2.0f);
}

}  // namespace
