/*
 * Runs generated scenes at a 0.02 s step and checks that they repeat exactly and that contacts
 * really happen in them. RunStress reduces a finished run to raw bits for comparison, while the
 * other tests read the counter components found in the scene, which has to be done while its
 * fixture is alive.
 */
#include <cstring>

#include "PhysicsStressScene.h"
#include "PhysicsTestKit.h"

namespace soul::test {
namespace {

/// Bits of every object's position and rotation after a scripted run.
std::vector<uint32_t> RunStress(uint64_t seed, int balls, int frames) {
    // The seed enters only here; the builder gets just the number of balls.
    SceneFixture fx(seed, 0.02f);
    fx.Build([balls](Scene& s) { BuildPhysicsStress(s, balls); });
    fx.Frames(frames);
    std::vector<uint32_t> bits;
    for (GameObject* o : fx.scene().objects()) {
        const vec3 p = o->transform().position();
        const quat q = o->transform().rotation();
        // For a turn about the z axis, z and w hold the whole rotation.
        for (float f : {p.x, p.y, q.z, q.w}) {
            uint32_t u;
            // Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as different.
            std::memcpy(&u, &f, sizeof u);
            bits.push_back(u);
        }
    }
    return bits;
}

TEST(PhysicsDeterminism, SameSeedAndInputsGiveBitIdenticalPositions) {
    const auto a = RunStress(7, 150, 120);
    const auto b = RunStress(7, 150, 120);
    const auto c = RunStress(8, 150, 120);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
    // Another seed must differ, or the equality above would prove nothing.
    EXPECT_FALSE(a == c);
}

TEST(PhysicsDeterminism, StressBallsStayInTheirBoxAndHearTheirNeighbours) {
    SceneFixture fx(3, 0.02f);
    const int balls = 200;
    fx.Build([](Scene& s) { BuildPhysicsStress(s, balls); });
    fx.Frames(150);
    const float half = StressLayout::HalfWidth(balls);
    int collisions = 0;
    int triggers = 0;
    for (StressCounter* c : FindObjectsOfType<StressCounter>()) {
        const vec3 p = c->transform().position();
        EXPECT_LE(std::abs(p.x), half);
        EXPECT_LE(std::abs(p.y), half);
        collisions += c->collisions;
        triggers += c->triggers;
    }
    EXPECT_GT(collisions, 0);
    EXPECT_GT(triggers, 0);
}

TEST(PhysicsDeterminism, GameMixShotsMeetPickupsAndEnemiesTheSameWayEveryRun) {
    auto run = [] {
        // Clears static physics settings so that both runs start alike.
        Physics2D::ResetSettings();
        SceneFixture fx(5, 0.02f);
        fx.Build([](Scene& s) { BuildGameMix(s, 1); });
        fx.Frames(100);
        std::vector<int> heard;
        int pickups = 0;
        int shots = 0;
        for (MixCounter* c : FindObjectsOfType<MixCounter>()) {
            // The order of the counters is compared too, not just their values.
            heard.push_back(c->enters);
            (c->gameObject().name == "pickup" ? pickups : shots) += c->enters;
        }
        int enemyTriggers = 0;
        for (StressCounter* c : FindObjectsOfType<StressCounter>()) enemyTriggers += c->triggers;
        EXPECT_GT(pickups, 0);
        EXPECT_GT(shots, pickups);  // shots also meet enemies, walls and each other
        EXPECT_GT(enemyTriggers, 0);
        return heard;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace soul::test
