/*
 * Checks how power-ups are dropped and how they end: by age or by the ship's touch. The tests
 * build templates in code, let the spawner or Instantiate make copies, and search the scene for
 * live components after stepping time. Waits and lifetimes are measured in real seconds, so two
 * tests slow or stop game time to prove that it has no influence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "economy/PowerUpSpawner.h"
#include "economy/Powerup.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/TimeManager.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::Powerup;
using soul::PowerUpSpawner;
using soul::test::SceneFixture;

/// A power-up template: a trigger circle with the power-up component, named `name`.
Prefab TestPowerUp(const std::string& name) {
    return {name, [](GameObject& root) {
                auto& zone = root.AddComponent<CircleCollider2D>();
                zone.SetIsTrigger(true);
                zone.SetRadius(0.5f);
                root.AddComponent<Powerup>();
            }};
}

// Searches afresh on each call, because pointers from an earlier frame may belong to power-ups
// that have since vanished.
std::vector<GameObject*> PowerUps() {
    std::vector<GameObject*> found;
    for (Powerup* p : FindObjectsOfType<Powerup>()) found.push_back(&p->gameObject());
    return found;
}

TEST(PowerUpSpawnerTest, WaitsAWholeDrawnTimeAndDropsNearTheCentre) {
    SceneFixture fx(7);
    PowerUpSpawner* spawner = nullptr;
    fx.Build([&](Scene& s) {
        spawner = &s.CreateObject("Spawner").AddComponent<PowerUpSpawner>();
        spawner->powerUps = {TestPowerUp("a"), TestPowerUp("b")};
        spawner->minTime = 3;
        spawner->maxTime = 6;
        // The turn gives the drops a rotation to inherit, which is checked below.
        spawner->transform().SetEulerZ(90.0f);
    });
    std::set<int> waits;
    std::set<std::string> kinds;
    float last = 0.0f;
    int seen = 0;
    const float frame = fx.frameTime();
    // A slowed game does not slow the spawner: it waits real time.
    Time::timeScale = 0.25f;
    // With waits of at most 5 s, 120 s hold about 24 drops, so asking for 20 leaves some slack.
    for (float t = 0.0f; t < 120.0f; t += frame) {
        fx.Frames(1);
        const std::vector<GameObject*> now = PowerUps();
        for (GameObject* p : now) {
            // A drop stays in the scene for many frames; the suffix added to its name below keeps
            // it from being counted twice.
            if (p->name.find("(seen)") != std::string::npos) continue;
            ++seen;
            const float at = t + frame;
            // Rounding to whole seconds absorbs the error of up to a frame in noticing a drop.
            waits.insert(static_cast<int>(std::lround(at - last)));
            last = at;
            kinds.insert(p->name);
            const vec3 pos = p->transform().position();
            EXPECT_EQ(pos.x, std::round(pos.x));
            EXPECT_EQ(pos.y, std::round(pos.y));
            EXPECT_GE(pos.x, -6.0f);
            EXPECT_LE(pos.x, 5.0f);
            EXPECT_GE(pos.y, -3.0f);
            EXPECT_LE(pos.y, 2.0f);
            EXPECT_NEAR(p->transform().eulerZ(), 90.0f, 1e-3f);
            p->name += "(seen)";
        }
    }
    EXPECT_GE(seen, 20);
    // The upper limit is exclusive: 3 to 6 yields 3, 4 or 5, never 6.
    EXPECT_EQ(waits, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(kinds.size(), 2u);
}

TEST(PowerUpTest, VanishesAfterSixRealSecondsEvenWhileTimeStands) {
    SceneFixture fx;
    fx.Build([](Scene& s) { s.CreateObject("TimeManager").AddComponent<soul::TimeManager>(); });
    soul::TimeManager::instance->StartTimeOverride(0.0f, 99);
    fx.Frames(1);
    Instantiate(TestPowerUp("p"), vec3(1.0f, 1.0f, 0.0f));
    fx.Step(5.9f);
    EXPECT_EQ(PowerUps().size(), 1u);
    fx.Step(0.2f);
    EXPECT_TRUE(PowerUps().empty());
}

TEST(PowerUpTest, GoesAtOnceWhenTheShipTouchesItAndNotForAnythingElse) {
    SceneFixture fx;
    fx.Build([](Scene&) {});
    GameObject& powerUp = Instantiate(TestPowerUp("p"), vec3(0.0f));
    auto flyIn = [&](const char* tag) {
        GameObject& body = fx.Create(tag);
        body.tag = tag;
        body.transform().SetPosition(vec3(-3.0f, 0.0f, 0.0f));
        // From x = -3 at 10 units a second, the circles (0.4 + 0.5) meet after 2.1 units, about
        // 0.21 s, so a step of 0.5 s covers the whole pass.
        body.AddComponent<Rigidbody2D>().SetVelocity(vec2(10.0f, 0.0f));
        body.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        return &body;
    };
    flyIn("ENEMY");
    fx.Step(0.5f);
    EXPECT_EQ(PowerUps().size(), 1u);
    flyIn("PLAYER");
    fx.Step(0.5f);
    EXPECT_TRUE(PowerUps().empty());
    (void)powerUp;
}

}  // namespace
