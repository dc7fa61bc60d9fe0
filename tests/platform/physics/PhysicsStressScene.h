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

/// Four walls of thickness `t` round a square of half-width `half`, on `layer`.
inline void AddStressWalls(platform::Scene& scene, float half, float t, int layer) {
    using namespace platform;
    const vec2 wallPos[4] = {
        {-half - t / 2, 0}, {half + t / 2, 0}, {0, -half - t / 2}, {0, half + t / 2}};
    const vec2 wallSize[4] = {
        {t, 2 * half + 2 * t}, {t, 2 * half + 2 * t}, {2 * half, t}, {2 * half, t}};
    for (int i = 0; i < 4; ++i) {
        GameObject& wall = scene.CreateObject("wall");
        wall.transform().SetPosition(vec3(wallPos[i], 0));
        wall.SetLayer(layer);
        wall.AddComponent<BoxCollider2D>().SetSize(wallSize[i]);
    }
}

/// A bouncing counted ball somewhere inside `inner`, moving at `speed`.
inline platform::GameObject& AddBouncingBall(platform::Scene& scene, const char* name, int layer,
                                             float inner, float speed, float radius) {
    using namespace platform;
    GameObject& ball = scene.CreateObject(name);
    ball.SetLayer(layer);
    // One draw per statement: argument order is unspecified.
    const float x = Random::Range(-inner, inner);
    const float y = Random::Range(-inner, inner);
    ball.transform().SetPosition(vec3(x, y, 0));
    auto& rb = ball.AddComponent<Rigidbody2D>();
    rb.SetVelocity(Random::insideUnitCircle() * speed);
    auto& solid = ball.AddComponent<CircleCollider2D>();
    solid.SetRadius(radius);
    solid.SetBounciness(1.0f);
    solid.SetFriction(0.0f);
    ball.AddComponent<StressCounter>();
    return ball;
}

/// Positions and velocities come from platform::Random: seed it first.
inline void BuildPhysicsStress(platform::Scene& scene, int balls) {
    using namespace platform;
    const float half = StressLayout::HalfWidth(balls);
    AddStressWalls(scene, half, StressLayout::kWallThickness, 0);
    const float inner = half - StressLayout::kHaloRadius;
    for (int i = 0; i < balls; ++i) {
        GameObject& ball = AddBouncingBall(scene, "ball", 0, inner, StressLayout::kSpeed,
                                           StressLayout::kBallRadius);
        GameObject& halo = scene.CreateObject("halo", &ball.transform());
        auto& trigger = halo.AddComponent<CircleCollider2D>();
        trigger.SetRadius(StressLayout::kHaloRadius);
        trigger.SetIsTrigger(true);
    }
}

/// The game's busiest moment, times `scale`: 200 dynamic enemies bouncing in a walled arena,
/// 400 kinematic trigger shots at 25 units/s that wrap around it, and 300 static trigger
/// pickups, on layers 8, 9 and 10 that all collide. Draws from platform::Random: seed it first.
struct GameMixLayout {
    static constexpr int kEnemies = 200;
    static constexpr int kShots = 400;
    static constexpr int kPickups = 300;
    static constexpr float kEnemyRadius = 0.4f;
    static constexpr float kEnemySpeed = 4.0f;
    static constexpr float kShotRadius = 0.1f;
    static constexpr float kShotSpeed = 25.0f;
    static constexpr float kPickupRadius = 0.3f;
    static constexpr float kWallThickness = 1.0f;
    static constexpr int kEnemyLayer = 8;
    static constexpr int kShotLayer = 9;
    static constexpr int kPickupLayer = 10;
    static float HalfWidth(int scale) { return 0.5f * std::sqrt(900.0f * scale * 4.0f); }
};

/// Counts trigger calls on shots and pickups; answers only enters, as most game parts do.
class MixCounter : public platform::Component {
  public:
    int enters = 0;
    void OnTriggerEnter2D(platform::Collider2D&) override { ++enters; }
};

/// Carries a shot back across the arena when it flies out, so the mix stays steady.
class Wrap : public platform::Component {
  public:
    float half = 0;
    void FixedUpdate() override {
        using namespace platform;
        const vec3 p = transform().position();
        if (std::abs(p.x) > half || std::abs(p.y) > half) {
            transform().SetPosition(
                vec3(std::abs(p.x) > half ? -p.x : p.x, std::abs(p.y) > half ? -p.y : p.y, p.z));
        }
    }
};

inline void BuildGameMix(platform::Scene& scene, int scale) {
    using namespace platform;
    using L = GameMixLayout;
    const float half = L::HalfWidth(scale);
    AddStressWalls(scene, half, L::kWallThickness, L::kEnemyLayer);
    const float inner = half - 1.0f;
    for (int i = 0; i < L::kEnemies * scale; ++i) {
        AddBouncingBall(scene, "enemy", L::kEnemyLayer, inner, L::kEnemySpeed, L::kEnemyRadius);
    }
    for (int i = 0; i < L::kShots * scale; ++i) {
        GameObject& shot = scene.CreateObject("shot");
        shot.SetLayer(L::kShotLayer);
        const float x = Random::Range(-inner, inner);
        const float y = Random::Range(-inner, inner);
        shot.transform().SetPosition(vec3(x, y, 0));
        auto& rb = shot.AddComponent<Rigidbody2D>();
        rb.SetBodyType(RigidbodyType2D::Kinematic);
        const float a = Random::Range(0.0f, 360.0f);
        rb.SetVelocity(vec2(std::cos(glm::radians(a)), std::sin(glm::radians(a))) * L::kShotSpeed);
        auto& c = shot.AddComponent<CircleCollider2D>();
        c.SetRadius(L::kShotRadius);
        c.SetIsTrigger(true);
        shot.AddComponent<MixCounter>();
        shot.AddComponent<Wrap>().half = half;
    }
    for (int i = 0; i < L::kPickups * scale; ++i) {
        GameObject& pickup = scene.CreateObject("pickup");
        pickup.SetLayer(L::kPickupLayer);
        const float x = Random::Range(-inner, inner);
        const float y = Random::Range(-inner, inner);
        pickup.transform().SetPosition(vec3(x, y, 0));
        auto& c = pickup.AddComponent<CircleCollider2D>();
        c.SetRadius(L::kPickupRadius);
        c.SetIsTrigger(true);
        pickup.AddComponent<MixCounter>();
    }
}

}  // namespace soul::test
