#include <gtest/gtest.h>

#include <functional>

#include "economy/PurificationManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "run/RecordingWaveLinks.h"
#include "run/TimeManager.h"
#include "run/WaveManager.h"
#include "run/waves/ChargerToTheSide.h"
#include "run/waves/ChaserToTheSide.h"
#include "run/waves/CreeperParty.h"
#include "run/waves/EmptyWave.h"
#include "run/waves/EndlessEnd.h"
#include "run/waves/HeartBossWave.h"
#include "run/waves/MiniBossWave.h"
#include "run/waves/MixedParty.h"
#include "run/waves/RunnerCorridor.h"
#include "run/waves/RunnerParty.h"
#include "run/waves/RunnerToTheSide.h"
#include "run/waves/SawParty.h"
#include "run/waves/SheilderWave.h"
#include "run/waves/SnakeBoy.h"
#include "run/waves/TickCreeperParty.h"
#include "run/waves/TickParty.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::RecordingWaveLinks;
using soul::test::SceneFixture;
using Spawn = RecordingWaveLinks::Spawn;

constexpr float kFrame = 1.0f / 60.0f;
// The added 1e-4 absorbs float rounding in times that are summed frame by frame.
constexpr float kSlack = kFrame + 1e-4f;  // a wait ends on the first frame at or after it

using WaveMaker = std::function<BaseWave&(GameObject&)>;
// The lambda spells out its return type because a deduced one would drop the reference and return
// a T by value, not the component that sits on the object.
template <class T>
WaveMaker Make() {
    return [](GameObject& obj) -> BaseWave& { return obj.AddComponent<T>(); };
}

/// One wave on its own object in a scene whose managers are recorded.
struct WaveScene {
    // Declared before fx, so the recorder is there before the scene is built and is destroyed
    // after it.
    RecordingWaveLinks links;
    SceneFixture fx;
    BaseWave* wave = nullptr;

    explicit WaveScene(const WaveMaker& make, uint64_t seed = 1) : fx(seed) {
        fx.Build([&](Scene& s) { wave = &make(s.CreateObject("Wave")); });
        fx.Frames(1);
    }
    /// Starts the wave and returns the real time of the start.
    float Start(int difficulty) {
        // Read before StartWave, so that anything the wave does at once cannot come before the
        // origin. It is unscaled time, which keeps moving when a test slows or stops the game
        // clock.
        const float at = Time::unscaledTime;
        wave->StartWave(difficulty);
        return at;
    }
    std::vector<float> RealTimes() const {
        std::vector<float> out;
        for (const Spawn& s : links.spawns) out.push_back(s.realTime);
        return out;
    }
};

// The tolerance is one-sided: a spawn may come up to a frame late but not early. An expected 2.5 s
// accepts about 2.4999 to 2.5168. The ASSERT leaves only this helper, not the calling test, and
// keeps the loop from indexing past the shorter list.
void ExpectTimes(const std::vector<float>& actual, const std::vector<float>& expected,
                 float origin) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_GE(actual[i] - origin, expected[i] - 1e-4f) << "spawn " << i;
        EXPECT_LE(actual[i] - origin, expected[i] + kSlack) << "spawn " << i;
    }
}

// The whole opening has to happen inside StartWave, so the checks follow with no frame between.
// Counts are totals, not steps: RunnerParty at 5 announces 12, three rounds of four. The last row
// shows that a negative difficulty is not clamped: -3 + 1 announces -2, which would lower a
// running counter.
TEST(WavesTest, OpeningAnnouncesSetsCameraAndArenaAtOnceThenAsksForAMutator) {
    struct Case {
        const char* name;
        WaveMaker make;
        int d;
        int count;
        float cam;
        vec2 arena;
    };
    const std::vector<Case> cases = {
        {"RunnerToTheSide", Make<RunnerToTheSide>(), 4, 5, 6, {30, 12}},
        {"SawParty", Make<SawParty>(), 5, 3, 8, {40, 30}},
        {"SheilderWave", Make<SheilderWave>(), 7, 1, 8, {40, 30}},
        {"TickParty", Make<TickParty>(), 9, 5, 8, {40, 30}},
        {"TickCreeperParty", Make<TickCreeperParty>(), 3, 4, 8, {40, 30}},
        {"MixedParty", Make<MixedParty>(), 0, 1, 8, {40, 30}},
        {"RunnerParty", Make<RunnerParty>(), 5, 12, 8, {30, 20}},
        {"CreeperParty", Make<CreeperParty>(), 3, 8, 8, {30, 20}},
        {"RunnerCorridor", Make<RunnerCorridor>(), 5, 13, 6, {30, 12}},
        {"ChargerToTheSide", Make<ChargerToTheSide>(), 9, 3, 6, {30, 12}},
        {"ChaserToTheSide", Make<ChaserToTheSide>(), 5, 5, 6, {30, 12}},
        {"MiniBossWave", Make<MiniBossWave>(), 6, 1, 10, {40, 30}},
        {"SnakeBoy", Make<SnakeBoy>(), 6, 0, 10, {40, 30}},
        {"HeartBossWave", Make<HeartBossWave>(), 6, 0, 12, {42, 24}},
        {"EmptyWave", Make<EmptyWave>(), 6, 10, 10, {40, 30}},
        {"RunnerToTheSide at -3", Make<RunnerToTheSide>(), -3, -2, 6, {30, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaveScene w(c.make);
        w.Start(c.d);
        EXPECT_EQ(w.wave->myDifficulty, c.d);
        EXPECT_EQ(w.links.enemyCounter, c.count);
        // Comparing with a one-element vector also checks that the call was made exactly once; the
        // same holds for the bounds and the mutator request.
        EXPECT_EQ(w.links.camSizes, std::vector<float>{c.cam});
        EXPECT_EQ(w.links.bounds, std::vector<vec2>{c.arena});
        EXPECT_EQ(w.links.mutatorRequests, std::vector<float>{static_cast<float>(c.d)});
        EXPECT_EQ(w.links.calls.back(), "mutator") << "the mutator comes after the opening";
        EXPECT_TRUE(w.links.spawns.empty());
    }
}

// The half second comes before each runner, the first included, so the first appears at 2 + 0.5 =
// 2.5 s and the fifth at 2 + 5 x 0.5 = 4.5 s. Positions are whole numbers from -5 to 4, so 5
// itself is left out.
TEST(WavesTest, RunnerToTheSideAtFourSpawnsFiveRunnersHalfASecondApart) {
    WaveScene w(Make<RunnerToTheSide>());
    const float t0 = w.Start(4);
    w.fx.Step(1.9f);
    EXPECT_TRUE(w.links.spawns.empty()) << "the start wait is 2 s";
    w.fx.Step(10.0f);
    ExpectTimes(w.RealTimes(), {2.5f, 3.0f, 3.5f, 4.0f, 4.5f}, t0);
    for (const Spawn& s : w.links.spawns) {
        EXPECT_EQ(s.name, "runner");
        EXPECT_TRUE(s.side == 3 || s.side == 4);
        EXPECT_GE(s.position, -5);
        EXPECT_LE(s.position, 4);
        EXPECT_EQ(s.position, std::floor(s.position));
    }
}

// The expected wait is 5 minus the difficulty, but at least 2 s, and it also comes before the
// first step. Saw at 1 waits 4 s and spawns at 2 + 4 = 6 s; saw at 5 would wait 0 s, is held at 2
// s and spawns at 4, 6 and 8 s. Creepers at 2 wait 3 s, giving 5 and 8 s.
TEST(WavesTest, SawAndCreeperWaitsQuickenWithDifficultyDownToTwoSeconds) {
    struct Case {
        WaveMaker make;
        int d;
        std::vector<float> times;
        const char* name;
        size_t perStep;
    };
    const std::vector<Case> cases = {
        {Make<SawParty>(), 1, {6.0f}, "saw", 1},
        {Make<SawParty>(), 5, {4.0f, 6.0f, 8.0f}, "saw", 1},
        {Make<CreeperParty>(), 0, {7.0f}, "creeper", 4},
        {Make<CreeperParty>(), 2, {5.0f, 8.0f}, "creeper", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.d));
        WaveScene w(c.make);
        const float t0 = w.Start(c.d);
        w.fx.Step(20.0f);
        ASSERT_EQ(w.links.spawns.size(), c.times.size() * c.perStep);
        std::vector<float> stepTimes;
        // A creeper step puts one enemy on each of the sides 1 to 4, so taking the first spawn of
        // each group gives one time per step. With saws perStep is 1 and each spawn is its own
        // step.
        for (size_t i = 0; i < w.links.spawns.size(); i += c.perStep) {
            stepTimes.push_back(w.links.spawns[i].realTime);
        }
        ExpectTimes(stepTimes, c.times, t0);
        for (size_t i = 0; i < w.links.spawns.size(); ++i) {
            const Spawn& s = w.links.spawns[i];
            EXPECT_EQ(s.name, c.name);
            if (c.perStep == 1) {
                EXPECT_EQ(s.side, 1);
            } else {
                EXPECT_EQ(s.side, static_cast<int>(i % 4) + 1);
            }
            // The range depends on the side: -10 to 9 on sides 1 and 2, -8 to 7 on sides 3 and 4.
            // The upper end is left out, hence reach - 1.
            const float reach = s.side <= 2 ? 10.0f : 8.0f;
            EXPECT_GE(s.position, -reach);
            EXPECT_LE(s.position, reach - 1);
        }
    }
}

// The tick counts fit d / 2 + 1 in whole numbers: 9 gives 5, 10 gives 6, 35 gives 18. The wait
// drops from 2 s to 1 s on reaching 10 and has settled at 0.3 s by 20, since 35 gives the same.
TEST(WavesTest, TickPartyWaitsTwoSecondsBelowTenOneAtTenAndBottomsOut) {
    struct Case {
        int d;
        size_t ticks;
        float wait;
    };
    for (Case c : {Case{9, 5, 2.0f}, Case{10, 6, 1.0f}, Case{20, 11, 0.3f}, Case{35, 18, 0.3f}}) {
        SCOPED_TRACE(c.d);
        WaveScene w(Make<TickParty>());
        const float t0 = w.Start(c.d);
        w.fx.Step(30.0f);
        std::vector<float> expected;
        for (size_t i = 0; i < c.ticks; ++i) expected.push_back(2.0f + c.wait * (i + 1));
        // Waits add up frame by frame; allow one frame per tick.
        ASSERT_EQ(w.links.spawns.size(), c.ticks);
        // At difficulty 10 the ticks are due at 3, 4, 5, 6, 7 and 8 s. A wait that ends a frame
        // late delays all the ticks after it, so the sixth may be off by six frames.
        for (size_t i = 0; i < c.ticks; ++i) {
            EXPECT_NEAR(w.links.spawns[i].realTime - t0, expected[i], kSlack * (i + 1));
            EXPECT_EQ(w.links.spawns[i].name, "tick");
            EXPECT_EQ(w.links.spawns[i].position, 0.0f);
        }
    }
}

// One announcement stands against four spawns, so the counter must still be 1 after they have
// come. The four share one time, which shows that the wait is per round and not per wall.
TEST(WavesTest, SheilderWaveCountsOneButSpawnsOnEveryWall) {
    WaveScene w(Make<SheilderWave>());
    const float t0 = w.Start(1);
    w.fx.Step(10.0f);
    EXPECT_EQ(w.links.enemyCounter, 1);
    ASSERT_EQ(w.links.spawns.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Spawn& s = w.links.spawns[static_cast<size_t>(i)];
        EXPECT_EQ(s.name, "sheilder");
        EXPECT_EQ(s.side, i + 1);
        EXPECT_NEAR(s.realTime - t0, 6.0f, kSlack);  // 2 s real, then clamp(5 - 1) = 4 s
        EXPECT_GE(s.position, -10);
        EXPECT_LE(s.position, 9);
    }
}

// Runner pairs and chasers keep separate rhythms after the shared 2 s start. Pairs come every
// second at 3, 4, 5, 6 and 7 s, chasers every two seconds at 4, 6 and 8 s. The announced 13 is the
// sum of both: 5 x 2 runners and 3 chasers.
TEST(WavesTest, RunnerCorridorAtFiveRunsPairsAndChasersSideBySide) {
    WaveScene w(Make<RunnerCorridor>());
    const float t0 = w.Start(5);
    EXPECT_EQ(w.links.enemyCounter, 13);
    w.fx.Step(12.0f);
    std::vector<Spawn> runners;
    std::vector<Spawn> chasers;
    for (const Spawn& s : w.links.spawns) (s.name == "runner" ? runners : chasers).push_back(s);
    ASSERT_EQ(runners.size(), 10u);
    ASSERT_EQ(chasers.size(), 3u);
    for (size_t i = 0; i < runners.size(); ++i) {
        EXPECT_EQ(runners[i].side, i % 2 == 0 ? 3 : 4);
        // Whole-number division gives both runners of a pair the same due time: i = 2 and i = 3
        // both give 3 + 1 = 4 s.
        EXPECT_NEAR(runners[i].realTime - t0, 3.0f + static_cast<float>(i / 2), kSlack);
        EXPECT_GE(runners[i].position, -5);
        EXPECT_LE(runners[i].position, 4);
    }
    for (size_t i = 0; i < chasers.size(); ++i) {
        EXPECT_TRUE(chasers[i].side == 1 || chasers[i].side == 2);
        EXPECT_NEAR(chasers[i].realTime - t0, 4.0f + 2.0f * static_cast<float>(i), kSlack);
        EXPECT_GE(chasers[i].position, -12);
        EXPECT_LE(chasers[i].position, 11);
    }
}

// Both waves share the rhythm of RunnerToTheSide, so three chargers are due at 2.5, 3.0 and 3.5 s.
// The chaser row at -8 covers an empty run: the expected list is empty and nothing may spawn.
TEST(WavesTest, SideWavesSpawnTheirCountFromTheLeftAndRight) {
    struct Case {
        WaveMaker make;
        int d;
        size_t count;
        const char* name;
    };
    for (const Case& c : {Case{Make<ChargerToTheSide>(), 9, 3, "charger"},
                          Case{Make<ChaserToTheSide>(), 5, 5, "chaser"},
                          Case{Make<ChaserToTheSide>(), -8, 0, "chaser"}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.d));
        WaveScene w(c.make);
        const float t0 = w.Start(c.d);
        w.fx.Step(10.0f);
        std::vector<float> expected;
        for (size_t i = 0; i < c.count; ++i) expected.push_back(2.5f + 0.5f * i);
        ExpectTimes(w.RealTimes(), expected, t0);
        for (const Spawn& s : w.links.spawns) {
            EXPECT_EQ(s.name, c.name);
            EXPECT_TRUE(s.side == 3 || s.side == 4);
        }
    }
}

// Difficulty 3 gives two rounds, since 3 / 2 + 1 = 2 in whole numbers. They fall at 2 + 3 = 5 s
// and at 8 s, with one runner per side in the order 1 to 4.
TEST(WavesTest, RunnerPartyBringsFourRunnersEveryThreeSeconds) {
    WaveScene w(Make<RunnerParty>());
    const float t0 = w.Start(3);
    w.fx.Step(20.0f);
    ASSERT_EQ(w.links.spawns.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const Spawn& s = w.links.spawns[i];
        EXPECT_EQ(s.name, "runner");
        EXPECT_EQ(s.side, static_cast<int>(i % 4) + 1);
        EXPECT_NEAR(s.realTime - t0, 5.0f + 3.0f * static_cast<float>(i / 4), kSlack);
    }
}

TEST(WavesTest, PartiesDrawFromTheSpawnersWeightedPool) {
    {
        // The block ends this scene before the next one is built, so two fixtures are not alive at
        // once.
        WaveScene w(Make<TickCreeperParty>());
        // Sets the creeper's limit equal to the difficulty to pin the boundary: a type joins the
        // pool when the difficulty is above its limit, so 5 against 5 leaves it out while tick,
        // with limit 0, gets in.
        w.links.minCurse = {{"tick", 0}, {"creeper", 5}};
        w.Start(5);
        w.fx.Step(30.0f);
        auto& party = static_cast<TickCreeperParty&>(*w.wave);
        EXPECT_EQ(party.spawnPool, std::vector<std::string>{"tick"}) << "5 is not above 5";
        ASSERT_EQ(w.links.spawns.size(), 6u);
        for (const Spawn& s : w.links.spawns) EXPECT_EQ(s.name, "tick");
    }
    WaveScene w(Make<MixedParty>());
    w.Start(12);
    ASSERT_EQ(w.links.poolRequests.size(), 1u);
    EXPECT_EQ(w.links.poolRequests[0], (std::vector<std::string>{"runner", "chaser", "charger"}));
    auto& party = static_cast<MixedParty&>(*w.wave);
    // Weight is expressed by repeating a name in spawnPool, so at 12 the pool holds seven entries:
    // four runners, two chasers and one charger. The spawns that follow number 12 + 1 = 13, and
    // their types are left unchecked because they are drawn from this pool.
    EXPECT_EQ(std::count(party.spawnPool.begin(), party.spawnPool.end(), "runner"), 4);
    EXPECT_EQ(std::count(party.spawnPool.begin(), party.spawnPool.end(), "chaser"), 2);
    EXPECT_EQ(std::count(party.spawnPool.begin(), party.spawnPool.end(), "charger"), 1);
    w.fx.Step(30.0f);
    EXPECT_EQ(w.links.spawns.size(), 13u);
    for (const Spawn& s : w.links.spawns) {
        EXPECT_GE(s.side, 1);
        EXPECT_LE(s.side, 4);
    }
}

// No spawn matches the ten announced enemies, so stepping 20 s must leave the counter where the
// opening put it.
TEST(WavesTest, EmptyWaveCountsTenAndSpawnsNothing) {
    WaveScene w(Make<EmptyWave>());
    w.Start(3);
    w.fx.Step(20.0f);
    EXPECT_EQ(w.links.enemyCounter, 10);
    EXPECT_TRUE(w.links.spawns.empty());
}

TEST(WavesTest, StoppedGameTimeHoldsTheSpawnsButNotTheOpeningOrTheStartWait) {
    WaveScene w(Make<RunnerToTheSide>());
    // The scale is set before Start, so the opening itself runs on a stopped game clock. It must
    // still announce 1 + 1 = 2 enemies and set the bounds.
    Time::timeScale = 0.0f;
    const float t0 = w.Start(1);
    EXPECT_EQ(w.links.enemyCounter, 2);
    EXPECT_EQ(w.links.bounds.size(), 1u);
    w.fx.Step(5.0f);
    EXPECT_TRUE(w.links.spawns.empty());
    Time::timeScale = 1.0f;
    const float resumed = Time::unscaledTime;
    w.fx.Step(3.0f);
    ASSERT_EQ(w.links.spawns.size(), 2u);
    // The real-time start wait already passed while frozen: the first spawn is 0.5 s after.
    EXPECT_NEAR(w.links.spawns[0].realTime - resumed, 0.5f, kSlack);
    // Confirms that real time did move on by about 5 s while frozen; without that, the 0.5 s check
    // above would prove nothing about the start wait.
    EXPECT_GT(resumed - t0, 4.9f);
}

// At half speed a start wait on game time would last 4 real seconds and push the first runner to 5
// s. Expecting it at 3 s tells the two clocks apart.
TEST(WavesTest, SlowMotionStretchesSpawnWaitsButNotTheStartWait) {
    WaveScene w(Make<RunnerToTheSide>());
    Time::timeScale = 0.5f;
    const float t0 = w.Start(1);
    w.fx.Step(6.0f);
    // 2 s real, then 0.5 game s = 1 real s per runner.
    ExpectTimes(w.RealTimes(), {3.0f, 4.0f}, t0);
}

// Each wave runs once with game time stopped and once at 1.6 times speed. Stopped time shows which
// part of the delay still passes, fast time which part shrinks: RunnerToTheSide at 1.6 is due at 2
// + 0.5 / 1.6 = 2.3125 s.
TEST(WavesTest, EveryWavesRealTimeWaitIgnoresTheTimeScale) {
    // `realWait` real seconds from the start, then `gameWait` game seconds, to the first thing
    // the wave does after its opening.
    struct Case {
        const char* name;
        WaveMaker make;
        int d;
        float realWait;
        float gameWait;
    };
    const std::vector<Case> cases = {
        {"RunnerToTheSide", Make<RunnerToTheSide>(), 4, 2.0f, 0.5f},
        {"ChargerToTheSide", Make<ChargerToTheSide>(), 4, 2.0f, 0.5f},
        {"ChaserToTheSide", Make<ChaserToTheSide>(), 4, 2.0f, 0.5f},
        {"SawParty", Make<SawParty>(), 5, 2.0f, 2.0f},
        {"SheilderWave", Make<SheilderWave>(), 1, 2.0f, 4.0f},
        {"CreeperParty", Make<CreeperParty>(), 2, 2.0f, 3.0f},
        {"RunnerParty", Make<RunnerParty>(), 3, 2.0f, 3.0f},
        {"RunnerCorridor", Make<RunnerCorridor>(), 5, 2.0f, 1.0f},
        {"TickParty", Make<TickParty>(), 9, 2.0f, 2.0f},
        {"TickCreeperParty", Make<TickCreeperParty>(), 10, 2.0f, 1.0f},
        {"MixedParty", Make<MixedParty>(), 12, 2.0f, 1.0f},
        {"HeartBossWave", Make<HeartBossWave>(), 6, 3.0f, 0.0f},
        {"EndlessEnd", Make<EndlessEnd>(), 9, 0.1f, 0.0f},
    };
    for (const Case& c : cases) {
        for (const float scale : {0.0f, 1.6f}) {
            SCOPED_TRACE(std::string(c.name) + " at time scale " + std::to_string(scale));
            WaveScene w(c.make);
            Animator* heart = nullptr;
            // HeartBossWave shows itself through an animator trigger and not a spawn, so it needs
            // a real Animator that knows "spawn". The controller has one state and no transition
            // that could use the trigger up, so it can still be read afterwards. For the other
            // waves heart stays null.
            if (auto* wave = dynamic_cast<HeartBossWave*>(w.wave)) {
                heart = &w.fx.Create("HeartSpawner").AddComponent<Animator>();
                AnimatorControllerBuilder b;
                b.Trigger("spawn");
                b.State("Idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
                heart->SetController(b.Build());
                wave->heartSpawner = heart;
            }
            const auto happened = [&] {
                return !w.links.spawns.empty() || !w.links.purifications.empty() ||
                       (heart && heart->GetTrigger("spawn"));
            };
            // Steps single frames so the event is caught on the frame it happens. Returns -1 if
            // nothing happens within the given real seconds, which the frozen case expects and
            // which fails the closeness checks, as those need a time after the start.
            const auto realTimeOfIt = [&](float within) {
                for (int i = 0; i < static_cast<int>(within / kFrame) && !happened(); ++i) {
                    w.fx.Frames(1);
                }
                return happened() ? Time::unscaledTime : -1.0f;
            };
            Time::timeScale = scale;
            const float t0 = w.Start(c.d);
            if (scale == 0.0f && c.gameWait > 0.0f) {
                // Running one second past realWait uses up the real-time part while the game clock
                // stands still. Once time resumes, the remaining delay is exactly gameWait.
                EXPECT_LT(realTimeOfIt(c.realWait + 1.0f), 0.0f) << "game time is stopped";
                Time::timeScale = 1.0f;
                const float resumed = Time::unscaledTime;
                // The real-time wait passed while time stood still.
                EXPECT_NEAR(realTimeOfIt(c.gameWait + 1.0f) - resumed, c.gameWait, kSlack);
            } else {
                // Waves with no game-time part also come here at scale 0, so the division is
                // skipped: HeartBossWave is then due at 3 s and EndlessEnd at 0.1 s.
                const float expected = c.realWait + (scale > 0.0f ? c.gameWait / scale : 0.0f);
                EXPECT_NEAR(realTimeOfIt(expected + 1.0f) - t0, expected, kSlack);
            }
        }
    }
}

// StartWave neither stops a routine that is already running nor gives it its own copy of the
// difficulty. The counter adds up to 2 + 4 = 6, yet eight runners come, because the first routine
// reads the new difficulty in its loop and spawns four instead of two.
TEST(WavesTest, ASecondStartRunsBesideTheFirstAndBothReadTheNewDifficulty) {
    WaveScene w(Make<RunnerToTheSide>());
    const float t0 = w.Start(1);
    w.fx.Step(2.7f);
    ASSERT_EQ(w.links.spawns.size(), 1u);
    w.Start(3);
    EXPECT_EQ(w.links.enemyCounter, 2 + 4);
    w.fx.Step(10.0f);
    // The first routine, one runner in, now loops to 3 + 1 as well: 4 + 4 runners.
    EXPECT_EQ(w.links.spawns.size(), 8u);
    // The first routine places its last runner at 2 + 4 x 0.5 = 4.0 s, so a spawn after 4.7 s must
    // come from the second one, which served its own start wait.
    EXPECT_GT(w.links.spawns.back().realTime - t0, 2.7f + 2.0f);
}

// R rounds halves to the even neighbour, and the two creeper rows of SawParty pin that down.
// R(2.5) = 2 gives 2 x 4 + 1 = 9, where rounding up would give 13; R(3.5) = 4 gives 17, where
// cutting off would give 13. TickCreeperParty at 50 uses 0.33 and not a third: 16.5 goes to 16 and
// a cap of 17, while 16.67 would give 18.
TEST(WavesTest, EnemyCapsFollowTheTableWithHalvesToEven) {
    struct Case {
        const char* wave;
        WaveMaker make;
        int d;
        const char* pool;
        int cap;
    };
    const std::vector<Case> cases = {
        {"RunnerToTheSide", Make<RunnerToTheSide>(), 4, "runner", 5},
        {"RunnerToTheSide", Make<RunnerToTheSide>(), 4, "chaser", 0},
        {"SawParty", Make<SawParty>(), 5, "creeper", 9},   // R(2.5) = 2
        {"SawParty", Make<SawParty>(), 7, "creeper", 17},  // R(3.5) = 4
        {"SawParty", Make<SawParty>(), 5, "saw", 0},
        {"SheilderWave", Make<SheilderWave>(), 3, "creeper", 9},  // R(1.5) = 2
        {"SheilderWave", Make<SheilderWave>(), 3, "sheilder", 0},
        {"TickParty", Make<TickParty>(), 9, "tick", 5},
        {"TickCreeperParty", Make<TickCreeperParty>(), 50, "tick", 17},     // R(16.5) = 16
        {"TickCreeperParty", Make<TickCreeperParty>(), 25, "creeper", 17},  // R(16.5) = 16
        {"TickCreeperParty", Make<TickCreeperParty>(), 10, "creeper", 8},   // R(6.6) = 7
        {"MixedParty", Make<MixedParty>(), 5, "runner", 3},                 // R(2.5) = 2
        {"MixedParty", Make<MixedParty>(), 15, "chaser", 5},                // R(4.5) = 4
        {"MixedParty", Make<MixedParty>(), 5, "chaser", 3},                 // R(1.5) = 2
        {"MixedParty", Make<MixedParty>(), 8, "charger", 3},                // R(1.6) = 2
        {"RunnerParty", Make<RunnerParty>(), 5, "runner", 9},
        {"CreeperParty", Make<CreeperParty>(), 9, "creeper", 17},  // R(4.5) = 4
        {"RunnerCorridor", Make<RunnerCorridor>(), 5, "runner", 3},
        {"RunnerCorridor", Make<RunnerCorridor>(), 5, "chaser", 3},
        {"ChargerToTheSide", Make<ChargerToTheSide>(), 7, "charger", 2},
        {"ChaserToTheSide", Make<ChaserToTheSide>(), 5, "chaser", 5},
        {"EmptyWave", Make<EmptyWave>(), 5, "runner", 0},
        {"MiniBossWave", Make<MiniBossWave>(), 5, "runner", 0},
    };
    SceneFixture fx;
    for (const Case& c : cases) {
        // The waves are created but not started, and there is no recorder here: a cap must follow
        // from the difficulty and pool name alone. A pool the wave has no cap for gives 0.
        BaseWave& wave = c.make(fx.Create(c.wave));
        EXPECT_EQ(wave.GetEnemyCap(c.d, c.pool), c.cap) << c.wave << " " << c.pool << " at " << c.d;
    }
}

TEST(WavesTest, MiniBossAndSnakeWavesCopyTheirTemplateWhereTheySay) {
    int made = 0;
    // The builder counts its runs in made, which is captured by reference and so has to outlive
    // the scenes below. The count runs on across the blocks: 1 after the mini boss, 2 after the
    // snake, and still 2 after the wave without templates.
    Prefab boss{"boss", [&](GameObject&) { ++made; }};
    {
        WaveScene w(Make<MiniBossWave>());
        auto& mini = static_cast<MiniBossWave&>(*w.wave);
        // Both entries are the same template, so the result does not depend on which one the wave
        // picks, and made == 1 shows that it copies one and not the whole list.
        mini.miniBosses = {boss, boss};
        mini.position = vec3(1, 8, 0);
        mini.rotation = QuatZ(90);
        w.Start(4);
        EXPECT_EQ(made, 1);
        GameObject* copy = FindGameObject("boss");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().position(), vec3(1, 8, 0));
        EXPECT_NEAR(AngleZ(copy->transform().rotation()), 90.0f, 1e-3f);
    }
    {
        WaveScene w(Make<SnakeBoy>());
        static_cast<SnakeBoy&>(*w.wave).snakeBoy = boss;
        static_cast<SnakeBoy&>(*w.wave).position = vec3(0, 14, 0);
        w.Start(4);
        EXPECT_EQ(made, 2);
        EXPECT_EQ(w.links.enemyCounter, 0);
    }
    // Templates not built yet: the waves open the arena and create nothing.
    WaveScene empty(Make<MiniBossWave>());
    empty.Start(4);
    empty.fx.Step(2.0f);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(empty.links.enemyCounter, 1);
}

TEST(WavesTest, HeartBossWaveSetsDifficultyTwentyAndTriggersTheSpawnerLater) {
    // Starts from a value other than 20 so that the wave's write shows. The difficulty is static
    // and outlives the scene, which is why the test sets it back to 0 at the end.
    WaveManager::difficulty = 3;
    WaveScene w(Make<HeartBossWave>());
    auto* anim = &w.fx.Create("HeartSpawner").AddComponent<Animator>();
    AnimatorControllerBuilder b;
    b.Trigger("spawn");
    b.State("Idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
    anim->SetController(b.Build());
    static_cast<HeartBossWave&>(*w.wave).heartSpawner = anim;
    const float t0 = w.Start(6);
    EXPECT_EQ(WaveManager::difficulty, 20);
    EXPECT_EQ(w.links.mutatorRequests, std::vector<float>{6.0f}) << "the wave's own difficulty";
    // The checks at 2.9 s and 3.1 s enclose the 3 s wait, so a trigger that comes early or late by
    // more than a tenth of a second fails.
    w.fx.Step(2.9f);
    EXPECT_FALSE(anim->GetTrigger("spawn"));
    w.fx.Step(0.2f);
    EXPECT_TRUE(anim->GetTrigger("spawn"));
    EXPECT_GT(Time::unscaledTime - t0, 3.0f - kSlack);
    WaveManager::difficulty = 0;
}

// Unlike the other waves, this one has no opening: it leaves arena, camera and counter alone. The
// checks at 0.05 s and 0.15 s enclose the 0.1 s wait, and the one-element comparison also shows
// that the handover happens once.
TEST(WavesTest, EndlessEndHandsOverToThePurificationAfterATenthOfASecond) {
    WaveScene w(Make<EndlessEnd>());
    Time::timeScale = 0.0f;  // real time: slow motion does not hold it
    w.Start(9);
    EXPECT_TRUE(w.links.bounds.empty());
    EXPECT_TRUE(w.links.camSizes.empty());
    EXPECT_EQ(w.links.enemyCounter, 0);
    w.fx.Step(0.05f);
    EXPECT_TRUE(w.links.purifications.empty());
    w.fx.Step(0.1f);
    EXPECT_EQ(w.links.purifications, std::vector<float>{1.5f});
}

// In a game scene the end of the run reaches the scene's own purification: the endless run
// ends instead of waiting at its last wave for ever.
TEST(WavesTest, EndlessEndReachesTheScenesPurification) {
    SceneFixture fx;
    EndlessEnd* wave = nullptr;
    TimeManager* time = nullptr;
    fx.Build([&](Scene& s) {
        time = &s.CreateObject("TimeManager").AddComponent<TimeManager>();
        s.CreateObject("PurificationManager").AddComponent<PurificationManager>();
        wave = &s.CreateObject("Wave").AddComponent<EndlessEnd>();
    });
    fx.Frames(1);
    wave->StartWave(9);
    fx.Step(0.05f);
    EXPECT_EQ(time->currentPriority(), 0);
    fx.Step(0.1f);
    EXPECT_EQ(time->currentPriority(), PurificationManager::kPriority)
        << "the run's end slows to a crawl";
}

}  // namespace
