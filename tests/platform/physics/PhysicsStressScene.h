#pragma once

// A walled box of bouncing dynamic circles, each with a larger trigger halo on a child
// object. Shared by the determinism test and the frame benchmark.

#include <cmath>

#include "platform/core/Core.h"
#include "platform/physics/Physics.h"

namespace soul::test {

struct StressLayout {
    static constexpr float kBallRadius = 0.25f;
    static constexpr float kHaloRadius = 0.4f;
    static constexpr float kSpeed = 4.0f;
    static constexpr float kWallThickness = 1.0f;
    /// Half the box's inner width for `balls` balls: about a tenth of the floor is covered.
    static float HalfWidth(int balls) { return 0.5f * std::sqrt(balls * 2.0f); }
};

/// Counts contact calls, so dispatch has somewhere to go.
class StressCounter : public platform::Component {
  public:
    int collisions = 0;
    int triggers = 0;
    void OnCollisionEnter2D(const platform::Collision2D&) override { ++collisions; }
    void OnCollisionStay2D(const platform::Collision2D&) override { ++collisions; }
    void OnTriggerEnter2D(platform::Collider2D&) override { ++triggers; }
    void OnTriggerStay2D(platform::Collider2D&) override { ++triggers; }
};

/// Positions and velocities come from platform::Random: seed it first.
inline void BuildPhysicsStress(platform::Scene& scene, int balls) {
    using namespace platform;
    const float half = StressLayout::HalfWidth(balls);
    const float t = StressLayout::kWallThickness;
    const vec2 wallPos[4] = {
        {-half - t / 2, 0}, {half + t / 2, 0}, {0, -half - t / 2}, {0, half + t / 2}};
    const vec2 wallSize[4] = {
        {t, 2 * half + 2 * t}, {t, 2 * half + 2 * t}, {2 * half, t}, {2 * half, t}};
    for (int i = 0; i < 4; ++i) {
        GameObject& wall = scene.CreateObject("wall");
        wall.transform().SetPosition(vec3(wallPos[i], 0));
        wall.AddComponent<BoxCollider2D>().SetSize(wallSize[i]);
    }
    const float inner = half - StressLayout::kHaloRadius;
    for (int i = 0; i < balls; ++i) {
        GameObject& ball = scene.CreateObject("ball");
        // One draw per statement: argument order is unspecified.
        const float x = Random::Range(-inner, inner);
        const float y = Random::Range(-inner, inner);
        ball.transform().SetPosition(vec3(x, y, 0));
        auto& rb = ball.AddComponent<Rigidbody2D>();
        rb.SetVelocity(Random::insideUnitCircle() * StressLayout::kSpeed);
        auto& solid = ball.AddComponent<CircleCollider2D>();
        solid.SetRadius(StressLayout::kBallRadius);
        solid.SetBounciness(1.0f);
        solid.SetFriction(0.0f);
        ball.AddComponent<StressCounter>();
        GameObject& halo = scene.CreateObject("halo", &ball.transform());
        auto& trigger = halo.AddComponent<CircleCollider2D>();
        trigger.SetRadius(StressLayout::kHaloRadius);
        trigger.SetIsTrigger(true);
    }
}

}  // namespace soul::test
