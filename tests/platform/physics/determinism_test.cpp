#include <cstring>

#include "PhysicsStressScene.h"
#include "PhysicsTestKit.h"

namespace soul::test {
namespace {

/// Bits of every object's position and rotation after a scripted run.
std::vector<uint32_t> RunStress(uint64_t seed, int balls, int frames) {
    SceneFixture fx(seed, 0.02f);
    fx.Build([balls](Scene& s) { BuildPhysicsStress(s, balls); });
    fx.Frames(frames);
    std::vector<uint32_t> bits;
    for (GameObject* o : fx.scene().objects()) {
        const vec3 p = o->transform().position();
        const quat q = o->transform().rotation();
        for (float f : {p.x, p.y, q.z, q.w}) {
            uint32_t u;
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

}  // namespace
}  // namespace soul::test
