#include <gtest/gtest.h>

#include <cmath>

#include "bosses/EngineScene.h"
#include "bosses/engine/EngineThirdForm.h"
#include "bosses/engine/TheEngine.h"
#include "content/bosses/EngineValues.h"
#include "platform/core/Core.h"
#include "run/EnemyManager.h"
#include "ship/ShipMain.h"

namespace soul::test {
namespace {

using namespace platform;
using State = TheEngine::bossState;

float Wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

void ResetTriggers(Animator& anim) {
    for (const char* t : {"Lpunch", "Rpunch", "shoot", "whirl", "spawn", "morph", "death"})
        anim.ResetTrigger(t);
}

/// One frame of the machine's own behaviour with the ship at `shipAt`, the register's
/// squared distance as it would write it, and a ranged attack due.
void IdleFrameWithShipAt(EngineScene& t, TheEngine& e, vec2 shipAt) {
    t.es.ship->transform().SetPosition(vec3(shipAt, 0.0f));
    e.transform().SetPosition(vec3(0.0f));
    e.transform().SetEulerZ(0.0f);
    e.state = State::idle;
    e.turnRate = 1.0f;
    e.spawnCounter = 0.0f;
    e.shootCounter = static_cast<float>(e.rangedAttackTimer);
    e.distanceFromPlayer = glm::dot(shipAt, shipAt);
    ResetTriggers(*e.myAnim);
    e.IdleMove();
}

TEST(EngineTest, ItPunchesAShipCloserThanEightShootsOneFartherAndDoesNeitherAtEight) {
    EngineScene t;
    TheEngine& e = t.Engine(vec2(0.0f));
    struct Case {
        const char* name;
        vec2 shipAt;
        State state;
        const char* trigger;
        float turnRate;
    };
    const Case cases[] = {
        {"close on its left", {-3.0f, 5.0f}, State::punching, "Lpunch", 5.0f},
        {"close on its right", {3.0f, 5.0f}, State::punching, "Rpunch", 5.0f},
        {"just inside 8", {0.0f, 7.99f}, State::punching, "Rpunch", 5.0f},
        {"exactly 8 ahead", {0.0f, 8.0f}, State::idle, nullptr, 1.0f},
        {"exactly 8 to the side", {-8.0f, 0.0f}, State::idle, nullptr, 1.0f},
        {"just beyond 8", {0.0f, 8.01f}, State::shooting, "shoot", 3.0f},
        {"far", {-12.0f, 9.0f}, State::shooting, "shoot", 3.0f},
    };
    for (const Case& c : cases) {
        IdleFrameWithShipAt(t, e, c.shipAt);
        EXPECT_EQ(e.state, c.state) << c.name;
        EXPECT_FLOAT_EQ(e.turnRate, c.turnRate) << c.name;
        for (const char* trigger : {"Lpunch", "Rpunch", "shoot"}) {
            const bool expected = c.trigger && std::string(c.trigger) == trigger;
            EXPECT_EQ(e.myAnim->GetTrigger(trigger), expected) << c.name << ": " << trigger;
        }
        if (c.state == State::idle) {
            EXPECT_FLOAT_EQ(e.shootCounter, static_cast<float>(e.rangedAttackTimer))
                << c.name << ": the ranged timer waits at exactly 8";
        }
    }
}

TEST(EngineTest, InTheRedFormAboutHalfTheRangedAttacksAreWhirlsAndAWhirlAccelerates) {
    EngineScene t;
    TheEngine& e = t.Engine(vec2(0.0f));
    e.form = 2;
    int whirls = 0, shots = 0;
    for (int i = 0; i < 400; ++i) {
        IdleFrameWithShipAt(t, e, vec2(0.0f, 12.0f));
        whirls += e.state == State::whirling && e.myAnim->GetTrigger("whirl") ? 1 : 0;
        shots += e.state == State::shooting && e.myAnim->GetTrigger("shoot") ? 1 : 0;
    }
    EXPECT_EQ(whirls + shots, 400);
    EXPECT_GT(whirls, 150);
    EXPECT_LT(whirls, 250);

    e.state = State::whirling;
    e.StartWhirl();
    EXPECT_FLOAT_EQ(e.turnRate, 2.0f);
    for (int i = 0; i < 30; ++i) e.IdleMove();
    EXPECT_NEAR(e.whirlSpeed, 25.0f * 30.0f * Time::deltaTime, 1e-3f);
    EXPECT_NEAR(glm::length(e.rbe->velocity()), e.whirlSpeed, 1e-3f);
    e.EndWhirl();
    EXPECT_FALSE(e.whirling);
    EXPECT_FLOAT_EQ(e.whirlSpeed, 0.0f);
}

TEST(EngineTest, ItMorphsRedAtSixtyPercentAndNotAboveIt) {
    EngineScene t;
    TheEngine& e = t.Engine(vec2(0.0f, 12.0f));
    const float sixty = TheEngine::kMorphShare * e.shm->MaxHealth;
    e.shm->health = std::nextafter(sixty, e.shm->MaxHealth);
    t.es.fx.Frames(1);
    EXPECT_EQ(e.form, 1) << "a hair above 60 % stays in the first form";
    EXPECT_NE(e.state, State::morphing);

    e.shm->health = sixty;
    t.es.fx.Frames(1);
    EXPECT_EQ(e.form, 2) << "exactly 60 % morphs";
    EXPECT_EQ(e.state, State::morphing);
    EXPECT_FLOAT_EQ(e.health, sixty) << "the base shows the pool's health";

    // The morph's animation turns it red and hands it back to its idle.
    const int pickups = EnemyScene::Out(*t.es.health);
    t.es.fx.Step(2.0f);
    EXPECT_EQ(e.state, State::idle);
    EXPECT_EQ(e.myRend->color, EngineValues::Shipped().secondFormColor);
    EXPECT_EQ(e.idleSpeed, 10);
    EXPECT_EQ(e.rangedAttackTimer, 1);
    EXPECT_EQ(e.spawnTimer, 4);
    EXPECT_FALSE(e.pinkFlame->activeSelf());
    EXPECT_TRUE(e.redFlame->activeSelf());
    for (const Ref<Damager>& d : e.damagers) EXPECT_EQ(d->vitalParticles, "red-hit");
    EXPECT_EQ(EnemyScene::Out(*t.es.health), pickups + 2);
}

TEST(EngineTest, EachGunFiresOneShotInTheFirstFormAndASpreadOfThreeInTheSecond) {
    struct Case {
        int form;
        std::vector<float> offsets;
    };
    for (const Case& c : {Case{1, {0.0f}}, Case{2, {0.0f, -10.0f, 10.0f}}}) {
        EngineScene t;
        TheEngine& e = t.Engine(vec2(0.0f), 30.0f);
        e.form = c.form;
        e.transform().SetEulerZ(30.0f);
        e.ShootRight();
        std::vector<float> angles;
        for (const auto& shot : t.shots->poolList) {
            if (!shot || !shot->activeSelf()) continue;
            angles.push_back(Wrap(shot->transform().eulerZ() - 30.0f));
            EXPECT_LT(
                glm::distance(vec2(shot->transform().position()), vec2(e.rightGun->position())),
                1e-3f);
        }
        ASSERT_EQ(angles.size(), c.offsets.size()) << "form " << c.form;
        std::sort(angles.begin(), angles.end());
        std::vector<float> want = c.offsets;
        std::sort(want.begin(), want.end());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(angles[i], want[i], 1e-3f);
        // The recoil pushes it back along its facing.
        EXPECT_NEAR(glm::dot(e.rbe->velocity(), vec2(e.transform().up())), -5.0f, 1e-3f);
    }
}

TEST(EngineTest, SawsComeTwoAtATimeInTheFirstFormAndFourInTheSecondEachCounted) {
    for (const auto& [form, saws] : {std::pair{1, 2}, std::pair{2, 4}}) {
        EngineScene t;
        TheEngine& e = t.Engine(vec2(0.0f));
        e.form = form;
        t.es.reg->enemyCounter = 1;
        e.StartSpawnSaws();
        t.es.fx.Step(0.5f);
        EXPECT_EQ(EnemyScene::Out(*t.saws), saws) << "form " << form;
        EXPECT_EQ(t.es.reg->enemyCounter, 1 + saws) << "form " << form;
    }
}

TEST(EngineTest, ItsDeathThrowsAHundredSoulsAndTheThirdFormsDeathAHundredMoreAndPurifiesOnce) {
    EngineScene t;
    TheEngine& e = t.Engine(vec2(0.0f, 4.0f));
    Ref<GameObject> engine = &e.gameObject();
    t.es.reg->enemyCounter = 1;  // the boss wave's one
    e.shm->health = 0.0f;
    t.es.fx.Step(0.6f);
    EXPECT_EQ(e.state, State::dead) << "the pool reported the death";
    const int coinsBefore = EnemyScene::Out(*t.es.coins);
    t.es.fx.Step(3.0f);  // the death animation ends in EngineDeath
    EXPECT_FALSE(engine) << "the machine is gone";
    EXPECT_EQ(EnemyScene::Out(*t.es.coins) - coinsBefore, TheEngine::kDeathSouls);
    EngineThirdForm* form = FindObjectOfType<EngineThirdForm>();
    ASSERT_TRUE(form) << "the third form took its place";
    EXPECT_EQ(t.es.reg->enemyCounter, 1) << "the wave goes on while the third form lives";
    EXPECT_EQ(t.es.stats->chapter, 3);

    // Several killing shots at once.
    Ref<GameObject> third = &form->gameObject();
    for (int i = 0; i < 4; ++i) t.es.reg->HitEnemy(*third, 1000.0f, 1.0f, 0.0f, vec2(0.0f));
    t.es.fx.Frames(1);
    form->OnDeath();
    t.es.fx.Step(0.5f);
    EXPECT_FALSE(third);
    EXPECT_EQ(EnemyScene::Out(*t.es.coins) - coinsBefore, 2 * TheEngine::kDeathSouls);
    EXPECT_EQ(t.es.stats->chapter, 4) << "the purification moved the chapter on";
    EXPECT_TRUE(t.es.ship->invinsible);
}

TEST(EngineTest, TheThirdFormCatchesTheShipOnContactAndLetsGoForGoodAtItsDeath) {
    EngineScene t;
    EngineThirdForm& form = t.ThirdForm(vec2(0.0f, 3.0f));
    const float before = t.es.ship->health();
    form.ShipHit();
    EXPECT_LT(t.es.ship->health(), before) << "the catch stuns and hurts";
    EXPECT_TRUE(form.myAnim->GetTrigger("catch"));
    form.myAnim->ResetTrigger("catch");

    form.OnDeath();
    EXPECT_TRUE(form.imobile);
    t.es.ship->invinsible = false;  // so a stun would show
    const float after = t.es.ship->health();
    form.ShipHit();
    EXPECT_FLOAT_EQ(t.es.ship->health(), after) << "a dying form no longer catches";
    EXPECT_FALSE(form.myAnim->GetTrigger("catch"));
}

TEST(EngineTest, TheNanobotsTheThirdFormCallsAreCountedSoTheirDeathsLeaveItsWaveRunning) {
    EngineScene t;
    EngineThirdForm& form = t.ThirdForm(vec2(0.0f, 3.0f));
    auto& guns = form.gameObject().GetRequiredComponent<EngineThirdFormGuns>();
    t.es.reg->enemyCounter = 1;
    for (int i = 0; i < 6; ++i) guns.shoot();
    EXPECT_TRUE(form.imobile);
    const int called = EnemyScene::Out(*t.signals);
    EXPECT_GT(called, 0) << "some of the six calls drew a wall";
    EXPECT_EQ(t.es.reg->enemyCounter, 1 + called);
    t.es.fx.Step(3.0f);
    EXPECT_EQ(EnemyScene::Out(*t.bots), called) << "every signal brought its bot";
    EXPECT_EQ(static_cast<int>(t.es.reg->enemiesOnScreen.size()), 1 + called);
    for (const auto& bot : t.bots->poolList) {
        if (bot && bot->activeSelf()) bot->GetRequiredComponent<BaseEnemy>().DestroyEnemy();
    }
    t.es.fx.Frames(1);
    EXPECT_EQ(t.es.reg->enemyCounter, 1);
    EXPECT_FALSE(form.dying()) << "the bots' deaths did not end the wave under it";
    guns.Reactivate();
    EXPECT_FALSE(form.imobile);
}

}  // namespace
}  // namespace soul::test
