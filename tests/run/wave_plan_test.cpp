/*
 * Checks how a run of waves is planned and then played. On the first frame the planner draws a
 * length, computes a difficulty for each index, rolls a wave that allows it and puts the boss
 * last; the sequencer then starts one entry at each SkipToNextWave. Test waves record their
 * starts, and recording links stand in for the arcade pause, the mutators and the enemy pools.
 * WaveManager::difficulty is static and outlives a scene, so PlanScene resets it before building.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Text.h"
#include "run/BaseWave.h"
#include "run/EventController.h"
#include "run/RecordingWaveLinks.h"
#include "run/WaveManager.h"
#include "run/WaveText.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestShip.h"

namespace {

using namespace platform;
using soul::BaseWave;
using soul::EventController;
using soul::StatsHolder;
using soul::WaveManager;
using soul::test::RecordingWaveLinks;
using soul::test::SceneFixture;
using soul::test::TempFolder;

/// A wave that records the difficulty of every start and reports fixed caps.
class TestWave : public BaseWave {
  public:
    std::vector<int> starts;
    std::map<std::string, int> caps;  // per pool, for every difficulty

    // Notes the difficulty before its first wait, so the start is on record as soon as the
    // sequencer has launched the routine. The difficulty must therefore be set beforehand.
    Routine WaveRoutine() override {
        starts.push_back(myDifficulty);
        co_await EndOfFrame();
    }
    int GetEnemyCap(int, const std::string& enemyType) const override {
        auto it = caps.find(enemyType);
        // A pool that is not listed gets a cap of 0, which asks for no copies.
        return it == caps.end() ? 0 : it->second;
    }
};

/// A chapter scene's planner and sequencer with test waves: two classic waves covering every
/// difficulty, a mini-boss and a boss. Values are set before the first frame.
struct PlanScene {
    RecordingWaveLinks links;
    SceneFixture fx;
    WaveManager* wm = nullptr;
    EventController* ec = nullptr;
    TestWave* a = nullptr;
    TestWave* b = nullptr;
    TestWave* mini = nullptr;
    TestWave* boss = nullptr;

    // These two waves are built but stay out of the plan unless a test adds them to the manager's
    // list.
    TestWave* zero = nullptr;
    TestWave* upper = nullptr;

    // Both callbacks run inside Build, before the frame that makes the plan: setup changes the
    // manager and arrange, called after it, changes the waves. The seed feeds the fixture, so a
    // roll can be repeated.
    explicit PlanScene(
        std::function<void(WaveManager&)> setup, uint64_t seed = 1, bool sequencerFirst = false,
        std::function<void(PlanScene&)> arrange = [](PlanScene&) {})
        : fx(seed) {
        WaveManager::difficulty = 0;
        fx.Build([&](Scene& s) {
            GameObject& waves = s.CreateObject("Waves");
            auto addWave = [&](const std::string& name) {
                auto& w = s.CreateObject(name, &waves.transform()).AddComponent<TestWave>();
                w.waveName = name;
                // A range wide enough for every difficulty planned here, so no wave is ruled out
                // unless a test narrows it.
                w.difficultyCapMin = -1000;
                w.difficultyCapMax = 1000;
                return &w;
            };
            // Which first-frame call runs first must not matter.
            GameObject& first = s.CreateObject(sequencerFirst ? "Sequencer" : "Planner");
            GameObject& second = s.CreateObject(sequencerFirst ? "Planner" : "Sequencer");
            wm = &(sequencerFirst ? second : first).AddComponent<WaveManager>();
            ec = &(sequencerFirst ? first : second).AddComponent<EventController>();
            ec->wm = wm;
            wm->ec = ec;
            a = addWave("a");
            b = addWave("b");
            mini = addWave("mini");
            mini->type = "miniboss";
            boss = addWave("boss");
            boss->type = "boss";
            zero = addWave("zero");
            upper = addWave("upper");
            wm->waves = {a, b};
            wm->minibossWave = mini;
            wm->bossWave = boss;
            // The line from (0, 0) to (10, 10) makes the difficulty equal to the wave's index,
            // which lets the tests read the plan off directly.
            wm->difCurve = AnimationCurve::Linear(0, 0, 10, 10);
            wm->minLength = 3;
            wm->maxLength = 4;
            setup(*wm);
            arrange(*this);
        });
        fx.Frames(1);
    }

    std::vector<BaseWave*> planned() const {
        std::vector<BaseWave*> out;
        for (const auto& e : wm->thisRun) out.push_back(e.myWave.get());
        return out;
    }
    std::vector<int> difficulties() const {
        std::vector<int> out;
        for (const auto& e : wm->thisRun) out.push_back(e.myDifficulty);
        return out;
    }
};

TEST(WavePlanTest, MaxLengthZeroPlansTheBossAlone) {
    PlanScene p([](WaveManager& wm) {
        wm.minLength = 0;
        wm.maxLength = 0;
    });
    ASSERT_EQ(p.planned(), std::vector<BaseWave*>{p.boss});
    // The boss carries difficulty 0 and is planned even when there are no normal waves.
    EXPECT_EQ(p.difficulties(), std::vector<int>{0});
    p.ec->SkipToNextWave();
    EXPECT_EQ(p.boss->starts, std::vector<int>{0});
    EXPECT_EQ(p.ec->waveNumber, 1);
}

TEST(WavePlanTest, LengthThreeToFourAlwaysGivesFourNormalWavesThenTheBoss) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        PlanScene p([](WaveManager&) {}, seed);
        // The upper bound is not drawn, so 3 to 4 always gives 3. The plan then fills the indices
        // 0 to 3, one wave more than the drawn length, and the boss makes five.
        EXPECT_EQ(p.wm->drawnRunLength(), 3);
        ASSERT_EQ(p.wm->thisRun.size(), 5u) << "seed " << seed;
        EXPECT_EQ(p.planned().back(), p.boss);
        EXPECT_EQ(p.difficulties(), (std::vector<int>{0, 1, 2, 3, 0}));
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(p.planned()[static_cast<size_t>(i)] == p.a ||
                        p.planned()[static_cast<size_t>(i)] == p.b);
        }
        // After planning the static keeps the last normal wave's difficulty.
        EXPECT_EQ(WaveManager::difficulty, 3);
    }
}

TEST(WavePlanTest, RunLengthIsDrawnBeforeThePlanWhicheverStartsFirst) {
    for (bool sequencerFirst : {false, true}) {
        PlanScene p(
            [](WaveManager& wm) {
                wm.minLength = 5;
                wm.maxLength = 6;
            },
            7, sequencerFirst);
        // A drawn length of 5 gives six normal waves and the boss. A plan made before the draw
        // would have another size.
        EXPECT_EQ(p.wm->thisRun.size(), 7u) << "sequencer first: " << sequencerFirst;
    }
}

TEST(WavePlanTest, MiniBossTakesItsPlaceOnlyInsideTheRun) {
    {
        // The setting counts from 1, so 2 means index 1. The mini-boss replaces the normal wave
        // there, and the plan keeps its five entries.
        PlanScene p([](WaveManager& wm) { wm.miniBoss = 2; });
        ASSERT_EQ(p.wm->thisRun.size(), 5u);
        EXPECT_EQ(p.planned()[1], p.mini);
        EXPECT_EQ(p.wm->thisRun[1].myDifficulty, 1) << "the difficulty computed for index 1";
        for (size_t i : {0u, 2u, 3u}) EXPECT_NE(p.planned()[i], p.mini);
    }
    // With four normal waves the fifth place belongs to the boss, so a mini-boss set to 5 never
    // appears.
    PlanScene beyond([](WaveManager& wm) { wm.miniBoss = 5; });
    EXPECT_EQ(beyond.wm->thisRun.size(), 5u);
    for (BaseWave* w : beyond.planned()) EXPECT_NE(w, beyond.mini);
}

TEST(WavePlanTest, DifficultyRoundsHalvesToEvenThenAddsTheCurse) {
    // Declared before the fixture, so the folder outlives the engine that was given its path.
    TempFolder dir;
    SceneFixture fx;
    StartSaveStore(fx.engine(), dir.path());
    WaveManager* wm = nullptr;
    fx.Build([&](Scene& s) {
        auto& sh = s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
        StatsHolder::weaponReference standard;
        standard.name = "standard";
        standard.equipped = true;
        standard.level = 1;
        standard.stats = {{}, {}};
        standard.type = "standard";
        sh.weaponRefs = {standard};
        wm = &s.CreateObject("Planner").AddComponent<WaveManager>();
    });
    ASSERT_TRUE(StatsHolder::instance);
    StatsHolder::instance->curse = 5;
    struct Case {
        float curveValue;
        int expected;
    };
    // 2.5 rounds to 2 and 3.5 to 4, the even neighbours, and the curse of 5 makes them 7 and 9.
    // Rounding halves up would give 8 for the first. -0.5 becomes 0, so only the curse remains.
    for (Case c : {Case{2.5f, 7}, Case{3.5f, 9}, Case{2.4f, 7}, Case{-0.5f, 5}}) {
        // The curve is flat, so the wave index set below has no influence on the result.
        wm->difCurve = AnimationCurve::Constant(0, 10, c.curveValue);
        wm->waveID = 3;
        EXPECT_EQ(wm->GetDifficulty(), c.expected) << "curve value " << c.curveValue;
    }
    // The instance is static; clearing it keeps the curse of 5 out of tests that run later.
    StatsHolder::instance.reset();
}

TEST(WavePlanTest, ChanceWeighsTheRollAndZeroNeverRolls) {
    PlanScene p(
        [](WaveManager& wm) {
            // A long run of 3001 normal waves, so that the shares of the two waves come close to
            // their weights.
            wm.minLength = 3000;
            wm.maxLength = 3001;
            wm.difCurve = AnimationCurve::Constant(0, 1, 4);
        },
        3, false,
        [](PlanScene& s) {
            s.a->chance = 3;
            s.b->chance = 1;
            s.zero->chance = 0;
            s.upper->type = "Classic";  // the match is exact
            s.wm->waves = {s.a, s.zero, s.b, s.upper};
        });
    int countA = 0;
    int countB = 0;
    for (const auto& e : p.wm->thisRun) {
        EXPECT_NE(e.myWave.get(), p.zero);
        EXPECT_NE(e.myWave.get(), p.upper);
        countA += e.myWave.get() == p.a;
        countB += e.myWave.get() == p.b;
    }
    // The boss is neither a nor b, so the sum covers exactly the normal waves and shows that none
    // went to a wave with chance 0 or another type.
    ASSERT_EQ(countA + countB, 3001);
    // Weights 3 and 1 predict about 2251 against 750. The tolerance leaves room for chance, and
    // the fixed seed keeps the result the same on every run.
    EXPECT_NEAR(static_cast<double>(countA) / countB, 3.0, 0.4);
}

TEST(WavePlanTest, UncoveredDifficultyStopsThePlanWithoutItsBoss) {
    PlanScene p(
        [](WaveManager& wm) {
            wm.minLength = 5;
            wm.maxLength = 6;
        },
        1, false,
        [](PlanScene& s) {
            s.a->difficultyCapMax = 2;
            s.b->difficultyCapMax = 2;
        });
    // The plan is cut short at the first index without a fitting wave; the boss is added only to a
    // plan that was completed.
    ASSERT_EQ(p.wm->thisRun.size(), 3u) << "difficulties 0 to 2, then nothing allows 3";
    for (const auto& e : p.wm->thisRun) EXPECT_NE(e.myWave.get(), p.boss);
    // Four calls for three planned waves: the last finds nothing to start and must leave the wave
    // number at 3.
    p.ec->SkipToNextWave();
    p.ec->SkipToNextWave();
    p.ec->SkipToNextWave();
    p.ec->SkipToNextWave();
    EXPECT_EQ(p.ec->waveNumber, 3);
    EXPECT_TRUE(p.boss->starts.empty());
}

TEST(WavePlanTest, SequencerStartsWavesInOrderAndNothingBeyondThePlan) {
    PlanScene p([](WaveManager&) {});
    const std::vector<BaseWave*> plan = p.planned();
    ASSERT_EQ(plan.size(), 5u);
    // A second call must not roll again, or the waves could change under a sequencer that is
    // already playing them.
    p.wm->CalculateRun();
    EXPECT_EQ(p.planned(), plan) << "the plan is made once per scene";
    EXPECT_EQ(p.ec->waveNumber, 0);
    EXPECT_EQ(p.links.arcadePauses, 0);

    // Starting a wave has to switch an inactive sequencer back on.
    p.ec->active = false;
    p.ec->SkipToNextWave();
    EXPECT_TRUE(p.ec->active);
    EXPECT_EQ(p.ec->waveNumber, 1);
    EXPECT_EQ(p.links.arcadePauses, 0) << "no pause before the first wave";
    // The pause comes between waves, so starting wave i + 1 brings the count to i: four pauses for
    // five waves.
    for (int i = 1; i < 5; ++i) {
        p.fx.Frames(1);
        p.ec->SkipToNextWave();
        EXPECT_EQ(p.links.arcadePauses, i);
    }
    EXPECT_EQ(p.ec->waveNumber, 5);
    EXPECT_EQ(p.boss->starts, std::vector<int>{0});
    const size_t startsSoFar = p.a->starts.size() + p.b->starts.size();
    EXPECT_EQ(startsSoFar, 4u);
    // One request for each wave started, the boss included.
    EXPECT_EQ(p.links.mutatorRequests.size(), 5u);

    // The register can still report a cleared count after the boss wave started.
    p.ec->SkipToNextWave();
    p.ec->SkipToNextWave();
    // Calls beyond the plan do nothing at all: no higher number, no further pause, no second boss.
    EXPECT_EQ(p.ec->waveNumber, 5);
    EXPECT_EQ(p.links.arcadePauses, 4);
    EXPECT_EQ(p.boss->starts.size(), 1u);
    EXPECT_EQ(p.a->starts.size() + p.b->starts.size(), startsSoFar);
}

TEST(WavePlanTest, NoArcadePauseInTheSceneStartsWavesAlone) {
    PlanScene p([](WaveManager&) {});
    // The pause is optional; without one the sequencer must go straight on to the next wave.
    p.links.hasArcadePause = false;
    p.ec->SkipToNextWave();
    p.ec->SkipToNextWave();
    EXPECT_EQ(p.ec->waveNumber, 2);
    EXPECT_EQ(p.links.arcadePauses, 0);
}

TEST(WavePlanTest, EnemyPoolsGrowToEveryRolledWaveAndNeverShrink) {
    PlanScene p([](WaveManager&) {});
    RecordingWaveLinks* links = &p.links;
    links->enemyPools = {{"runner", 2}, {"tick", 10}, {"saw", 1}};
    p.a->caps = {{"runner", 6}, {"tick", 3}};
    p.b->caps = {{"saw", 4}};
    // Each pool grows to the larger of its size and the wave's cap: runner goes from 2 to 6, tick
    // stays at 10 although the cap is 3, and saw waits for wave b to go from 1 to 4.
    p.wm->CalculateEnemyCaps(*p.a);
    p.wm->CalculateEnemyCaps(*p.b);
    EXPECT_EQ(links->enemyPools,
              (std::map<std::string, int>{{"runner", 6}, {"tick", 10}, {"saw", 4}}));
}

TEST(WavePlanTest, SequencerFindsTheShipOnItsFirstFrame) {
    RecordingWaveLinks links;
    SceneFixture fx;
    EventController* ec = nullptr;
    GameObject* ship = nullptr;
    fx.Build([&](Scene& s) {
        auto& wm = s.CreateObject("Planner").AddComponent<WaveManager>();
        ec = &s.CreateObject("Sequencer").AddComponent<EventController>();
        ec->wm = &wm;
        ship = &soul::test::AddTestShip(s).gameObject();
    });
    fx.Frames(1);
    EXPECT_EQ(EventController::instance.get(), ec);
    // The test never assigns the ship; the sequencer looks it up itself during the frame above.
    EXPECT_EQ(ec->ship.get(), ship);
}

TEST(WaveTextTest, ShowsTheWaveNumber) {
    SceneFixture fx;
    soul::WaveText* wt = nullptr;
    Text* text = nullptr;
    fx.Build([&](Scene& s) {
        GameObject& obj = s.CreateObject("WaveText");
        text = &obj.AddComponent<Text>();
        wt = &obj.AddComponent<soul::WaveText>();
        wt->waveText = text;
    });
    // No frame has run since Build, so both the text and the instance must be usable straight
    // after the scene is built.
    wt->SetText(12);
    EXPECT_EQ(text->text, "12");
    EXPECT_EQ(soul::WaveText::instance.get(), wt);
}

}  // namespace
