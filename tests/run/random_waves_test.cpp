#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "run/HoleSpawner.h"
#include "run/RecordingWaveLinks.h"
#include "run/waves/MultiPurposeWave.h"
#include "run/waves/RandomWave.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::RecordingWaveLinks;
using soul::test::SceneFixture;
using Spawn = RecordingWaveLinks::Spawn;

constexpr float kFrame = 1.0f / 60.0f;

std::vector<RandomWave::Enemy> Table() {
    return {{"runner", 2, 0.1f, 1, -100},
            {"chaser", 1, 0.2f, 2, 2},
            {"charger", 0, 0.1f, 3, 5},
            {"saw", 0, 0.05f, 5, 30}};
}

TEST(RandomWavesTest, RRoundsHalvesToTheEvenNeighbour) {
    const std::vector<std::pair<double, int>> cases = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const auto& [x, r] : cases) EXPECT_EQ(RoundHalfEven(x), r) << x;
    // The stream loop count uses it: 2 + R(3 x 0.5) = 2 + R(1.5) = 4, and 2 + R(2.5) = 4.
    MultiPurposeWave::SpawnRoutine s;
    s.i_base = 2;
    s.i_mod = 0.5f;
    EXPECT_EQ(MultiPurposeWave::Loops(s, 3), 4);
    EXPECT_EQ(MultiPurposeWave::Loops(s, 5), 4);
    // The pool weight too: difficultyFactor 0.5 at d 5 is R(2.5) = 2, so 2 + 0 + 1 entries.
    RandomWave w;
    w.enemies = {{"runner", 0, 0.5f, 1, 0}};
    w.myDifficulty = 5;
    EXPECT_EQ(w.CreateEnemyPool().size(), 3u);
}

/// A random wave started at `d` and run until its spawn list is out.
struct RandomRun {
    RecordingWaveLinks links;
    SceneFixture fx;
    RandomWave* wave = nullptr;

    RandomRun(uint64_t seed, bool endless, std::vector<RandomWave::Enemy> table) : fx(seed) {
        fx.Build([&](Scene& s) {
            wave = &s.CreateObject("Wave").AddComponent<RandomWave>();
            wave->enemies = std::move(table);
            wave->Endless = endless;
        });
        fx.Frames(1);
    }
};

TEST(RandomWavesTest, TheRollStaysInsideItsCapsAndSpendsItsDangerBudget) {
    for (int d : {0, 3, 7, 12, 25, 40}) {
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            for (bool endless : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "d " << d << " seed " << seed << " endless " << endless);
                RandomRun r(seed, endless, Table());
                RandomWave& w = *r.wave;
                const float t0 = Time::time;
                w.StartWave(d);
                // The opening at once: camera, then arena, from the rolled values.
                const float c = w.camSize();
                EXPECT_TRUE(c == 6 || c == 7 || c == 8 || c == 9) << c;
                ASSERT_EQ(r.links.camSizes, std::vector<float>{c});
                ASSERT_EQ(r.links.bounds, (std::vector<vec2>{{w.roomWidth(), w.roomHeight()}}));
                EXPECT_GE(w.roomWidth(), 3 * c);
                EXPECT_LE(w.roomWidth(), (endless ? 6 : 5) * c);
                EXPECT_GE(w.roomHeight(), 2 * c);
                EXPECT_LE(w.roomHeight(), (endless ? 6 : 4) * c);
                const auto& dirs = w.directions();
                EXPECT_GE(dirs.size(), 1u);
                EXPECT_LE(dirs.size(), 3u);
                EXPECT_EQ(std::set<RandomWave::Direction>(dirs.begin(), dirs.end()).size(),
                          dirs.size());
                const float minWait = std::clamp(0.0f - static_cast<float>(d / 10), 0.5f, 100.0f);
                const float maxWait = std::clamp(4.0f - static_cast<float>(d / 10), 0.5f, 100.0f);
                EXPECT_GE(w.waveSpeed(), minWait);
                EXPECT_LE(w.waveSpeed(), maxWait);
                EXPECT_EQ(r.links.enemyCounter, 0) << "nothing announced before the 3 s settle";

                const std::vector<std::string>& list = w.spawnList();
                r.fx.Step(RandomWave::kSettle + 0.1f);
                std::map<std::string, RandomWave::Enemy> kinds;
                for (const auto& k : Table()) kinds[k.name] = k;
                int danger = 0, lastDanger = 0;
                for (const std::string& n : list) {
                    ASSERT_TRUE(kinds.count(n));
                    EXPECT_LT(kinds[n].minDif, d) << n << " comes only above its minimum";
                    lastDanger = kinds[n].danger;
                    danger += lastDanger;
                }
                ASSERT_FALSE(list.empty());
                EXPECT_GE(danger, 2 * d + 1);
                EXPECT_LT(danger - lastDanger, 2 * d + 1) << "no enemy past the budget";
                EXPECT_EQ(r.links.enemyCounter, static_cast<int>(list.size()));
                if (w.waveType() == RandomWave::WaveType::solo) {
                    EXPECT_EQ(std::count(list.begin(), list.end(), list.front()),
                              static_cast<long>(list.size()));
                }
                r.fx.Step(w.waveSpeed() * static_cast<float>(list.size()) + 0.5f);
                ASSERT_EQ(r.links.spawns.size(), list.size());
                for (size_t i = 0; i < list.size(); ++i) {
                    const Spawn& s = r.links.spawns[i];
                    EXPECT_EQ(s.name, list[i]);
                    const auto wall = static_cast<RandomWave::Direction>(s.side);
                    EXPECT_NE(std::find(dirs.begin(), dirs.end(), wall), dirs.end());
                    const bool across = s.side == 1 || s.side == 2;
                    EXPECT_LE(std::abs(s.position),
                              0.45f * (across ? w.roomWidth() : w.roomHeight()) + 1e-4f);
                    // Each spawn waits its own waveSpeed of game time after the settle.
                    const float due =
                        t0 + RandomWave::kSettle + w.waveSpeed() * static_cast<float>(i + 1);
                    EXPECT_NEAR(s.gameTime, due, 2 * kFrame + 1e-3f) << i;
                }
            }
        }
    }
}

TEST(RandomWavesTest, OneKindOfDangerTwoAtDifficultyThreeBringsFour) {
    RandomRun r(9, false, {{"chaser", 0, 0.0f, 2, 0}});
    r.wave->StartWave(3);
    r.fx.Step(RandomWave::kSettle + 0.1f);
    EXPECT_EQ(r.links.enemyCounter, 4);
    r.fx.Step(4 * r.wave->waveSpeed() + 0.5f);
    EXPECT_EQ(r.links.spawns.size(), 4u);
}

TEST(RandomWavesTest, AnEmptyPoolAnnouncesNothingSoTheWaveCannotStall) {
    RandomRun r(4, false, {{"saw", 0, 0.0f, 1, 10}});
    r.wave->StartWave(5);
    r.fx.Step(RandomWave::kSettle + 5.0f);
    EXPECT_EQ(r.links.enemyCounter, 0);
    EXPECT_TRUE(r.links.spawns.empty());
}

struct DesignedRun {
    RecordingWaveLinks links;
    SceneFixture fx;
    MultiPurposeWave* wave = nullptr;
    explicit DesignedRun(std::vector<MultiPurposeWave::SpawnRoutine> streams) : fx(5) {
        fx.Build([&](Scene& s) {
            wave = &s.CreateObject("Wave").AddComponent<MultiPurposeWave>();
            wave->roomWidth = 30;
            wave->roomHeight = 20;
            wave->camSize = 7;
            wave->spawnRoutines = std::move(streams);
        });
        fx.Frames(1);
    }
};

TEST(RandomWavesTest, MultiPurposeStreamsRunSideBySideEachSpawnAfterItsOwnWait) {
    using MP = MultiPurposeWave;
    MP::SpawnRoutine mixed;
    mixed.myname = "mixed";
    mixed.i_base = 2;
    mixed.i_mod = 0.5f;
    mixed.t_base = 1.0f;
    mixed.t_mod = 0.1f;  // 1 - 0.3 = 0.7 s at d 3
    mixed.amountToSpawn = 3;
    mixed.spawnSide = {MP::Direction::up, MP::Direction::down};
    mixed.spawnPosMin = 0.45f;
    mixed.spawnPosMax = 0.45f;
    mixed.enemyNames = {"runner", "chaser"};
    mixed.enemyChances = {1, 1};
    MP::SpawnRoutine constant = mixed;
    constant.myname = "constant";
    constant.i_base = 1;
    constant.i_mod = 0.0f;
    constant.t_base = 2.0f;
    constant.t_mod = 0.0f;
    constant.amountToSpawn = 2;
    constant.spawnSide = {MP::Direction::left};
    constant.waveType = MP::WaveType::constant;
    constant.enemyNames = {"tick", "creeper", "saw"};
    constant.enemyChances = {1, 1, 1};

    DesignedRun r({mixed, constant});
    const float t0 = Time::time;
    r.wave->StartWave(3);
    EXPECT_EQ(r.links.camSizes, std::vector<float>{7});
    EXPECT_EQ(r.links.bounds, std::vector<vec2>{vec2(30, 20)});
    r.fx.Step(MP::kSettle + 0.05f);
    EXPECT_EQ(r.links.enemyCounter, 12 + 2) << "4 loops of 3, and 1 loop of 2";
    ASSERT_EQ(r.links.poolRequests.size(), 2u);
    r.fx.Step(12 * 0.7f + 1.0f);
    std::vector<Spawn> fromMixed, fromConstant;
    for (const Spawn& s : r.links.spawns) (s.side == 3 ? fromConstant : fromMixed).push_back(s);
    ASSERT_EQ(fromMixed.size(), 12u);
    ASSERT_EQ(fromConstant.size(), 2u);
    for (size_t i = 0; i < fromMixed.size(); ++i) {
        EXPECT_NEAR(fromMixed[i].gameTime, t0 + MP::kSettle + 0.7f * static_cast<float>(i + 1),
                    2 * kFrame + 1e-3f);
        EXPECT_TRUE(fromMixed[i].side == 1 || fromMixed[i].side == 2);
        EXPECT_NEAR(fromMixed[i].position, 0.45f * 30, 1e-4f) << "a fraction of the width";
    }
    EXPECT_NEAR(fromConstant[0].gameTime, t0 + MP::kSettle + 2.0f, 2 * kFrame + 1e-3f);
    EXPECT_NEAR(fromConstant[1].gameTime, t0 + MP::kSettle + 4.0f, 2 * kFrame + 1e-3f);
    EXPECT_EQ(fromConstant[0].name, fromConstant[1].name) << "one name for the whole stream";
    EXPECT_NEAR(fromConstant[0].position, 0.45f * 20, 1e-4f) << "a fraction of the height";
}

/// A hole spawner with a random wave to draw from, its spawns recorded.
struct HoleRun {
    RecordingWaveLinks links;
    SceneFixture fx;
    RandomWave* wave = nullptr;
    HoleSpawner* hole = nullptr;
    HoleRun() : fx(8) {
        links.enemyCounter = 5;
        fx.Build([&](Scene& s) {
            wave = &s.CreateObject("Wave").AddComponent<RandomWave>();
            wave->enemies = Table();
            GameObject& h = s.CreateObject("Hole");
            h.transform().SetPosition(vec3(2, 3, 0));
            hole = &h.AddComponent<HoleSpawner>();
        });
        fx.Frames(1);
    }
};

TEST(RandomWavesTest, TheHoleSpawnerKeepsGameTimeAndStopsWithItsObject) {
    HoleRun r;
    EXPECT_EQ(r.links.enemyCounter, -1);
    EXPECT_EQ(r.hole->rw.get(), r.wave);

    // Frozen game time: nothing moves.
    Time::timeScale = 0.0f;
    r.fx.Step(30.0f);
    Time::timeScale = 1.0f;
    EXPECT_TRUE(r.links.taken.empty());
    EXPECT_TRUE(r.links.spawns.empty());

    const float t0 = Time::time;
    r.fx.Step(17.9f);
    EXPECT_TRUE(r.links.taken.empty()) << "the first hole spawn comes after 18 s";
    r.fx.Step(0.2f);
    ASSERT_EQ(r.links.taken.size(), 1u);
    EXPECT_NEAR(r.links.taken[0].gameTime - t0, 18.0f, 2 * kFrame);
    EXPECT_FLOAT_EQ(r.links.taken[0].position, 2.0f) << "out of the hole itself";
    EXPECT_EQ(r.wave->myDifficulty, HoleSpawner::kHoleDifficulty);
    r.fx.Step(5.9f + 0.05f);
    ASSERT_EQ(r.links.taken.size(), 2u);
    EXPECT_NEAR(r.links.taken[1].gameTime - r.links.taken[0].gameTime, 5.9f, 2 * kFrame);

    // Wall spawns: first after 5 s, then the hole's interval less 0.1 s; never the right wall.
    ASSERT_GE(r.links.spawns.size(), 4u);
    EXPECT_NEAR(r.links.spawns[0].gameTime - t0, 5.0f, 2 * kFrame);
    for (const Spawn& s : r.links.spawns) {
        EXPECT_GE(s.side, 1);
        EXPECT_LE(s.side, 3);
        EXPECT_GE(s.position, -10.0f);
        EXPECT_LE(s.position, 9.0f);
    }

    r.hole->gameObject().SetActive(false);
    const size_t taken = r.links.taken.size(), walls = r.links.spawns.size();
    r.fx.Step(60.0f);
    EXPECT_EQ(r.links.taken.size(), taken);
    EXPECT_EQ(r.links.spawns.size(), walls);

    // Back on, it draws from the random wave's mix; with that wave gone it has nothing to draw.
    r.hole->gameObject().SetActive(true);
    r.fx.Step(6.0f);
    EXPECT_GT(r.links.taken.size(), taken);
    Destroy(r.wave->gameObject());
    r.fx.Frames(1);
    const size_t before = r.links.taken.size() + r.links.spawns.size();
    r.fx.Step(30.0f);
    EXPECT_EQ(r.links.taken.size() + r.links.spawns.size(), before);
}

}  // namespace
