/*
 * Runs two kinds of wave through the real spawner, enemy register, planner and sequencer, and
 * checks when a wave counts as over. RunScene builds the whole scene in one Build call and lets a
 * frame pass; a test then starts the run with SkipToNextWave, steps time until the spawn signals
 * have burst, and kills enemies by hand. What ties the parts together is enemyCounter: a wave adds
 * the number it announces, a loss takes one off, and reaching zero moves waveNumber on.
 */
#include <gtest/gtest.h>

#include "content/pools/EffectTemplates.h"
#include "content/pools/SpawnSignalTemplate.h"
#include "enemies/BaseEnemy.h"
#include "platform/render/Camera.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "run/EnemyManager.h"
#include "run/EnemySpawner.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "run/WaveManager.h"
#include "run/waves/EmptyWave.h"
#include "run/waves/RunnerToTheSide.h"
#include "run/waves/SheilderWave.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::SceneFixture;

/// A stand-in enemy: registers as every enemy does and switches off at once when it dies.
class TestEnemy : public BaseEnemy {
  public:
    // DestroyEnemy follows the base handling in the same call, with no frame in between, so
    // enemies killed by the arena are off the register when a test reads it without stepping
    // again.
    void OnDeath() override {
        BaseEnemy::OnDeath();
        DestroyEnemy();
    }
};

template <class Wave>
BaseWave& AddWave(GameObject& obj) {
    return obj.AddComponent<Wave>();
}

// The builder captures type by value because a pool can run it after the caller's string is gone,
// for instance when the plan grows the pool.
Prefab EnemyTemplate(const std::string& type) {
    return Prefab{type, [type](GameObject& root) {
                      root.tag = "ENEMY";
                      root.AddComponent<TestEnemy>().enemyType = type;
                  }};
}

/// A chapter scene with the real arena, camera, pools, spawner, register, planner and
/// sequencer, whose run is two waves of `wave` at difficulty 3 and an empty boss wave.
struct RunScene {
    SceneFixture fx;
    // These pointers are filled inside Build and refer to components held by the scene, so they
    // can be used only while fx lives.
    GameChanger* arena = nullptr;
    CamController* cam = nullptr;
    EnemyManager* enemies = nullptr;
    WaveManager* wm = nullptr;
    EventController* ec = nullptr;
    std::map<std::string, GenericPool*> enemyPools;

    explicit RunScene(const std::function<BaseWave&(GameObject&)>& makeWave) {
        fx.Build([&](Scene& s) {
            GameObject& camObj = s.CreateObject("Camera");
            camObj.transform().SetPosition(vec3(0, 0, -10));
            camObj.AddComponent<Camera>().orthographicSize = 8.0f;
            s.CreateObject("Shake").AddComponent<CamShake>();
            cam = &s.CreateObject("Rig").AddComponent<CamController>();
            arena = &s.CreateObject("Arena").AddComponent<GameChanger>();
            soul::test::PlaceTestWalls(s, *arena, 21.0f, 12.0f);
            arena->wallMoveSpeed = 10.0f;

            GameObject& root = s.CreateObject("Pools");
            auto pool = [&](const Prefab& p, int size) {
                return soul::test::AddTestPool(s, root.transform(), p, size);
            };
            auto& pm = root.AddComponent<PoolManager>();
            pm.objPoolHolder = {{"growths", pool(GrowthsSignal(), 4)}};
            pm.effectPoolHolder = {{"burst", pool(BurstEffect(), 4)},
                                   {"explosion", pool(ExplosionEffect(), 4)}};
            // The enemy pools start with one object, so a later poolSize of 9 or 4 shows that the
            // plan grew them. The map and the PoolManager share the same pointers, which lets a
            // test read the pool the run really uses.
            for (const char* type : {"runner", "sheilder", "creeper"}) {
                enemyPools[type] = pool(EnemyTemplate(type), 1);
                pm.enemyPoolHolder.push_back({type, enemyPools[type]});
            }
            GameObject& m = s.CreateObject("Spawning");
            m.AddComponent<EnemySpawner>().enemies = {
                {"runner", 0}, {"sheilder", 0}, {"creeper", 0}};
            enemies = &m.AddComponent<EnemyManager>();

            GameObject& w = s.CreateObject("Waves");
            wm = &w.AddComponent<WaveManager>();
            ec = &w.AddComponent<EventController>();
            ec->wm = wm;
            BaseWave& classic = makeWave(s.CreateObject("Classic", &w.transform()));
            classic.difficultyCapMax = 999;
            wm->waves = {&classic};
            wm->bossWave = &s.CreateObject("Boss", &w.transform()).AddComponent<EmptyWave>();
            wm->difCurve = AnimationCurve::Constant(0, 10, 3);
            wm->minLength = 1;
            wm->maxLength = 2;
        });
        // The tests read thisRun and poolSize straight after construction, so planning and pool
        // growth must be done by the end of this frame.
        fx.Frames(1);
    }

    // Builds a fresh list, so a caller that kills several enemies must ask again after each kill.
    // The cast holds because the enemy pools are built from EnemyTemplate, which adds a TestEnemy.
    std::vector<TestEnemy*> OnScreen() const {
        std::vector<TestEnemy*> out;
        for (const auto& e : enemies->enemiesOnScreenScripts) {
            out.push_back(static_cast<TestEnemy*>(e.get()));
        }
        return out;
    }
};

TEST(WaveRegisterTest, SheilderWaveEndsOnItsFirstCountedLossAndTheRestLowerTheNextCount) {
    RunScene r(AddWave<SheilderWave>);
    ASSERT_EQ(r.wm->thisRun.size(), 3u);
    // The plan grew the creeper pool to the sheilder wave's cap at 3: R(1.5) x 4 + 1.
    EXPECT_EQ(r.enemyPools["creeper"]->poolSize, 9);

    r.ec->SkipToNextWave();
    EXPECT_EQ(r.enemies->enemyCounter, 1);
    EXPECT_EQ(r.cam->defaultCamSize, 8.0f);
    EXPECT_EQ(r.arena->width, 40.0f);
    // 2 s real, 2 s game (clamp(5 - 3)), then the signals burst after 0.8 s.
    r.fx.Step(4.5f);
    EXPECT_TRUE(r.OnScreen().empty());
    // The burst at 2 + 2 + 0.8 = 4.8 s lies between the checks at 4.5 s and 5.0 s.
    r.fx.Step(0.5f);
    ASSERT_EQ(r.OnScreen().size(), 4u);
    for (TestEnemy* e : r.OnScreen()) EXPECT_EQ(e->enemyType, "sheilder");

    // The wave announced 1 but put four on screen, so this loss takes the counter to 0 and ends
    // the wave with three still alive.
    r.OnScreen().front()->DestroyEnemy();
    EXPECT_EQ(r.ec->waveNumber, 2) << "the first counted loss ended the wave";
    EXPECT_TRUE(r.OnScreen().empty()) << "the arena killed what was left";
    // Three unannounced losses, then the second wave's announcement of 1.
    EXPECT_EQ(r.enemies->enemyCounter, -2);
}

TEST(WaveRegisterTest, RunnerWaveEndsWhenItsLastRunnerDiesAndTheBossWaveIsTheLast) {
    RunScene r(AddWave<RunnerToTheSide>);
    EXPECT_EQ(r.enemyPools["runner"]->poolSize, 4);  // d + 1 at 3
    r.ec->SkipToNextWave();
    EXPECT_EQ(r.enemies->enemyCounter, 4);
    EXPECT_EQ(r.arena->width, 30.0f);
    EXPECT_EQ(r.arena->height, 12.0f);
    // The fourth signal comes at 2 + 4 x 0.5 = 4.0 s and bursts 0.8 s later, so 6 s is enough for
    // all four runners.
    r.fx.Step(6.0f);
    ASSERT_EQ(r.OnScreen().size(), 4u);
    // Three losses bring the counter from 4 to 1, which must not end the wave; the fourth brings
    // it to 0.
    for (int i = 0; i < 3; ++i) r.OnScreen().front()->DestroyEnemy();
    EXPECT_EQ(r.ec->waveNumber, 1);
    r.OnScreen().front()->DestroyEnemy();
    EXPECT_EQ(r.ec->waveNumber, 2);

    r.fx.Step(6.0f);
    for (int i = 0; i < 4; ++i) r.OnScreen().front()->DestroyEnemy();
    EXPECT_EQ(r.ec->waveNumber, 3);
    EXPECT_EQ(r.enemies->enemyCounter, 10) << "the empty boss wave waits for ten";
    r.arena->NextWave();
    EXPECT_EQ(r.ec->waveNumber, 3) << "nothing beyond the plan";
}

}  // namespace
