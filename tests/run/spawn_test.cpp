/*
 * Checks the path from a spawn request to an enemy in the arena. The spawner takes a signal from
 * its pool and places it at a wall; the signal later bursts, which takes an enemy and a burst
 * effect from their pools, and then goes back to its own pool. Most tests use a signal without
 * animation and call spawnEnemy and destroyThis by hand, while one runs the real growth animation
 * against its timing constants. The weighted enemy list and the direct spawning of maces are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pools/EffectTemplates.h"
#include "content/pools/SpawnSignalTemplate.h"
#include "enemies/BaseEnemy.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "presentation/CamShake.h"
#include "presentation/ParticleHelper.h"
#include "run/EnemyManager.h"
#include "run/EnemySpawner.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "run/spawnSignal.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"
#include "support/TestTemplates.h"

namespace {

using namespace platform;
using soul::BaseEnemy;
using soul::EnemyManager;
using soul::EnemySpawner;
using soul::GameChanger;
using soul::GenericPool;
using soul::PoolManager;
using soul::spawnSignal;
using soul::test::SceneFixture;

// Adds nothing to BaseEnemy, so what the tests see is the behaviour shared by the enemies.
class Grunt : public BaseEnemy {};

const Prefab kGrunt{"grunt", [](GameObject& root) {
                        auto& g = root.AddComponent<Grunt>();
                        g.enemyType = "grunt";
                    }};
/// A signal without its animation, so a test decides when it bursts.
const Prefab kBareSignal{"growths", [](GameObject& root) {
                             auto& s = root.AddComponent<spawnSignal>();
                             auto& r = root.AddComponent<SpriteRenderer>();
                             r.sprite = &SpriteFactory::Circle(0.5f);
                             s.myRend = &r;
                             GameObject& out =
                                 root.scene().CreateObject("SpawnPos", &root.transform());
                             // A child placed along the signal's own up axis turns with the
                             // signal. As signals face into the arena, the enemy comes out on the
                             // inner side of the wall.
                             out.transform().SetLocalPosition(vec3(0, 0.4f, 0));
                             s.spawnPos = &out.transform();
                         }};

struct SpawnScene {
    SceneFixture fx;
    GameChanger* arena = nullptr;
    EnemySpawner* spawner = nullptr;
    EnemyManager* enemies = nullptr;
    GenericPool* signals = nullptr;
    GenericPool* grunts = nullptr;
    GenericPool* maces = nullptr;
    GenericPool* bursts = nullptr;

    // Builds camera, shake, walls, pools, registry and spawner in one scene. The default signal
    // has no animation; the animation test passes the real one instead.
    explicit SpawnScene(const Prefab& signal = kBareSignal) {
        fx.Build([&](Scene& s) {
            GameObject& cam = s.CreateObject("Camera");
            cam.transform().SetPosition(vec3(0, 0, -10));
            cam.AddComponent<Camera>().orthographicSize = 8.0f;
            s.CreateObject("Shake").AddComponent<soul::CamShake>();

            arena = &s.CreateObject("Arena").AddComponent<GameChanger>();
            // An arena of 21 by 12 puts the side walls at x -10.5 and 10.5 and the top and bottom
            // walls at y 6 and -6.
            soul::test::PlaceTestWalls(s, *arena, 21.0f, 12.0f);
            arena->wallMoveSpeed = 10.0f;

            GameObject& root = s.CreateObject("Pools");
            auto pool = [&](const Prefab& p, int size) {
                return soul::test::AddTestPool(s, root.transform(), p, size);
            };
            // Only two signals are made at the start, so a third request in the same frame has to
            // make the pool grow.
            signals = pool(signal, 2);
            grunts = pool(kGrunt, 2);
            maces = pool(soul::test::TestMace(), 1);
            bursts = pool(soul::BurstEffect(), 2);
            auto& pm = root.AddComponent<PoolManager>();
            pm.objPoolHolder = {{"growths", signals}};
            pm.enemyPoolHolder = {{"grunt", grunts}, {"mace", maces}};
            pm.effectPoolHolder = {{"burst", bursts}};

            GameObject& m = s.CreateObject("Spawning");
            spawner = &m.AddComponent<EnemySpawner>();
            // The number is the difficulty a kind must exceed to enter a pool made by CreatePool;
            // creeper needs more than 5.
            spawner->enemies = {{"tick", 0.0f}, {"creeper", 5.0f}, {"grunt", 0.0f}};
            enemies = &m.AddComponent<EnemyManager>();
        });
        fx.Frames(1);
    }
    // Returns the switched-on copies in list order. That is also the order they were handed out
    // in, as long as none has come back.
    std::vector<GameObject*> Active(const GenericPool& p) const {
        std::vector<GameObject*> out;
        for (const auto& o : p.poolList) {
            if (o && o->activeSelf()) out.push_back(o.get());
        }
        return out;
    }
};

TEST(EnemySpawnerTest, ThreeSignalsInOneFrameSitUnderTheSlidingTopWall) {
    SpawnScene t;
    t.arena->SetBattleBounds(21.0f, 30.0f);  // the top wall slides from 6 up to 15
    t.fx.Frames(12);
    const float topY = t.arena->topWall->position().y;
    // These two checks make sure the wall is really moving; at either end of its slide the test
    // could not tell a current position from a stored one.
    ASSERT_GT(topY, 6.5f);
    ASSERT_LT(topY, 14.5f);  // still on its way
    for (float x : {-4.0f, 0.0f, 4.0f})
        t.spawner->SpawnSpecificEnemy("grunt", x, EnemySpawner::kTop);
    const std::vector<GameObject*> signals = t.Active(*t.signals);
    ASSERT_EQ(signals.size(), 3u);  // two made at start, the third grown
    for (size_t i = 0; i < signals.size(); ++i) {
        // The signal sits half a unit inside the wall, measured from where the wall is now and not
        // from its target at 15.
        EXPECT_FLOAT_EQ(signals[i]->transform().position().y, topY - 0.5f);
        EXPECT_FLOAT_EQ(signals[i]->transform().position().x, -4.0f + 4.0f * float(i));
        EXPECT_NEAR(std::fabs(signals[i]->transform().eulerZ()), 180.0f, 1e-3f);
        EXPECT_EQ(signals[i]->GetComponent<spawnSignal>()->enemyType, "grunt");
    }
}

TEST(EnemySpawnerTest, EachSideUsesItsWallAndFacesIntoTheArena) {
    struct Case {
        int side;
        vec2 at;
        float angle;
    };
    SpawnScene t;
    // The same coordinate 3 is used as x for the top and bottom walls and as y for the left and
    // right ones. The other coordinate is the wall moved in by 0.5, for example 6 - 0.5 = 5.5.
    for (const Case c : {Case{1, {3, 5.5f}, 180}, Case{2, {3, -5.5f}, 0}, Case{3, {-10, 3}, -90},
                         Case{4, {10, 3}, 90}}) {
        t.spawner->SpawnSpecificEnemy("grunt", 3.0f, c.side);
        GameObject* s = t.Active(*t.signals).back();
        EXPECT_FLOAT_EQ(s->transform().position().x, c.at.x) << c.side;
        EXPECT_FLOAT_EQ(s->transform().position().y, c.at.y) << c.side;
        // DeltaAngle compares across the wrap, so -90 and 270 count as the same direction.
        EXPECT_NEAR(DeltaAngle(s->transform().eulerZ(), c.angle), 0.0f, 1e-3f) << c.side;
        // Returned at the end of each pass, so that the next pass finds exactly one active signal.
        s->SetActive(false);
    }
    t.spawner->SpawnSpecificEnemy("grunt", 3.0f, 5);  // no such wall: no signal
    EXPECT_TRUE(t.Active(*t.signals).empty());
}

TEST(EnemySpawnerTest, ASignalBurstsItsEnemyAndReturnsToItsPool) {
    SpawnScene t;
    t.spawner->SpawnSpecificEnemy("grunt", -2.0f, EnemySpawner::kBottom);
    GameObject* signalObj = t.Active(*t.signals).front();
    auto& signal = *signalObj->GetComponent<spawnSignal>();
    // A colour set on this signal alone, so the check on the particles below shows that the burst
    // takes it from the signal and not from its template.
    signal.burstColour = vec4(0.2f, 0.9f, 0.4f, 1.0f);
    signal.spawnEnemy();
    const std::vector<GameObject*> out = t.Active(*t.grunts);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->transform().position(), signal.spawnPos->position());
    EXPECT_EQ(t.enemies->enemiesOnScreen.size(), 1u);
    const std::vector<GameObject*> fx = t.Active(*t.bursts);
    ASSERT_EQ(fx.size(), 1u);
    auto& helper = *fx[0]->GetComponent<soul::ParticleHelper>();
    for (const auto& ps : helper.particles) EXPECT_EQ(ps->startColor, signal.burstColour);
    EXPECT_EQ(fx[0]->transform().localScale(), vec3(1.0f));
    signal.destroyThis();
    EXPECT_FALSE(signalObj->activeSelf());
    // With the signal switched off, it is the first free entry again and the pool hands out the
    // same object.
    EXPECT_EQ(t.signals->GetObject(vec3(0), QuatZ(0)), signalObj);
}

TEST(EnemySpawnerTest, OnlyASignalOnScreenShakesTheCamera) {
    for (const bool onScreen : {true, false}) {
        // A new scene for each case keeps a shake started by the first from being seen in the
        // second.
        SpawnScene t;
        // The signal lands half a unit inside this wall, at x 10 in view or at 39.5 far outside
        // it.
        t.arena->rightWall->SetPosition(vec3(onScreen ? 10.5f : 40.0f, 0, 0));
        t.spawner->SpawnSpecificEnemy("grunt", 0.0f, EnemySpawner::kRight);
        auto* signal = t.Active(*t.signals).front()->GetComponent<spawnSignal>();
        ASSERT_FALSE(soul::CamShake::instance->shaking);
        signal->spawnEnemy();
        EXPECT_EQ(soul::CamShake::instance->shaking, onScreen);
        EXPECT_EQ(t.Active(*t.grunts).size(), 1u);  // the enemy comes out either way
    }
}

TEST(EnemySpawnerTest, TheGrowthAnimationSpawnsThenPutsTheSignalAway) {
    SpawnScene t(soul::GrowthsSignal());
    t.spawner->SpawnSpecificEnemy("grunt", 1.0f, EnemySpawner::kLeft);
    GameObject* signal = t.Active(*t.signals).front();
    // The three steps end 0.1 s before the burst, 0.05 s after it and 0.1 s after the whole
    // animation, so each check sits clear of the moment it tests.
    t.fx.Step(soul::kSignalBurstTime - 0.1f);
    EXPECT_TRUE(t.Active(*t.grunts).empty());
    t.fx.Step(0.15f);
    ASSERT_EQ(t.Active(*t.grunts).size(), 1u);
    EXPECT_TRUE(signal->activeSelf());
    t.fx.Step(soul::kSignalLength - soul::kSignalBurstTime + 0.05f);
    EXPECT_FALSE(signal->activeSelf());

    // Handed out again, it grows from the start rather than resuming at its end.
    t.spawner->SpawnSpecificEnemy("grunt", 1.0f, EnemySpawner::kLeft);
    EXPECT_EQ(t.Active(*t.signals).front(), signal);
    t.fx.Step(0.3f);
    EXPECT_TRUE(signal->activeSelf());
    // The one active grunt is from the first round and was never put away. An animation resumed at
    // its end would not leave the signal still growing here.
    EXPECT_EQ(t.Active(*t.grunts).size(), 1u);
    t.fx.Step(soul::kSignalLength);
    EXPECT_EQ(t.Active(*t.grunts).size(), 2u);
}

TEST(EnemySpawnerTest, CreatePoolWeighsKindsAboveTheirMinCurse) {
    SpawnScene t;
    using Names = std::vector<std::string>;
    struct Case {
        int difficulty;
        Names expected;
    };
    for (const Case& c :
         {Case{5, {"tick"}}, Case{6, {"tick", "creeper", "creeper"}}, Case{0, {}}}) {
        EXPECT_EQ(t.spawner->CreatePool({"tick", "creeper"}, {1, 2}, c.difficulty), c.expected)
            << c.difficulty;
    }
    // The spawner's list has no "runner", so a kind without a limit is an error and is not
    // silently skipped.
    EXPECT_THROW(t.spawner->CreatePool({"tick", "runner"}, {1, 1}, 3), ContentError);
}

TEST(EnemySpawnerTest, SpawnFromPoolAndMaceUseTheEnemyPools) {
    SpawnScene t;
    // Both entries name the same enemy, so the outcome does not depend on which one is picked.
    t.spawner->SpawnEnemyFromPool({"grunt", "grunt"}, 0.0f, EnemySpawner::kTop);
    EXPECT_EQ(t.Active(*t.signals).front()->GetComponent<spawnSignal>()->enemyType, "grunt");

    // A mace needs no signal: it is active at the given place as soon as the call returns, with
    // links, speed and direction already set.
    t.spawner->SpawnMace(vec3(2, 3, 0), 45.0f, 6, 150.0f, true);
    GameObject* mace = t.Active(*t.maces).front();
    EXPECT_EQ(mace->transform().position(), vec3(2, 3, 0));
    EXPECT_NEAR(mace->transform().eulerZ(), 45.0f, 1e-3f);
    const auto& setup = *mace->GetComponent<soul::MaceSetup>();
    EXPECT_EQ(setup.chainLinks, 6);
    EXPECT_FLOAT_EQ(setup.script->speed, 150.0f);
    EXPECT_TRUE(setup.script->clockwise);
    EXPECT_EQ(setup.chainRend->sprite, &soul::test::TestChain(6));
}

}  // namespace
