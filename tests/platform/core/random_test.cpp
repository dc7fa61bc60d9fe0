/*
 * Checks that the seeded random generator keeps to its ranges and repeats itself, then checks the
 * rounding and keyframe curve helpers. The random tests each call InitState first, because the
 * generator is one shared static state and every draw shifts the values that follow it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace {

using namespace platform;

TEST(RandomTest, IntegerRangesHitBothEndsUnderAFixedSeed) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::RangeInt(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
        seen.insert(v);
    }
    // Comparing whole sets shows that both ends are inclusive: a range that left out 7 would give
    // {3, 4, 5, 6} and fail.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(Random::RangeInt(5, 5), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
    Random::InitState(7);
    std::vector<float> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(-1.0f, 1.0f));
    Random::InitState(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(-1.0f, 1.0f), a[static_cast<size_t>(i)]);
    Random::InitState(8);
    EXPECT_NE(Random::Range(-1.0f, 1.0f), a[0]);
}

TEST(RandomTest, FloatRangeStaysInsideItsEnds) {
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(2.0f, 2.5f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 2.5f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(MathTest, RoundHalfEven) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}, {-0.5, 0},
                 {3.5, 4}, {2.4, 2}, {2.6, 3}, {-1.5, -2}, {7.0, 7}};
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.4 and 2.6 simply go to
    // the nearest integer.
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(MathTest, AnimationCurveInterpolatesAndClamps) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 10);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 5);
    // Times outside the keys hold the nearest end value instead of extending the slope, which
    // would give -5 here.
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 10);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
    AnimationCurve steps({{0, 1, 0, 0}, {1, 3, 0, 0}, {2, 2, 0, 0}});
    EXPECT_FLOAT_EQ(steps.Evaluate(1), 3);
    // A curve without keys evaluates to 0 instead of failing.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(5), 0);
}

}  // namespace
