/*
 * Checks that the state hash follows what a scene holds: names, poses, velocities, the random
 * generator and values added by contributors. One scene is altered step by step, and each new hash
 * is compared with the one before it, so every change has to show up by itself.
 */
#include <gtest/gtest.h>

#include "platform/core/Core.h"
#include "platform/core/StateHasher.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

// Reads through a pointer, so the test can change the number after the hasher has taken ownership
// of the contributor. The pointer must be set before the first Hash, which dereferences it.
struct Counter : StateHashContributor {
    int* value = nullptr;
    void AddTo(StateHash& h) const override { h.Add(static_cast<int64_t>(*value)); }
};

// Each thing the hash is made of changes it; an object switched off drops out of it.
TEST(StateHasher, EveryPartOfTheStateChangesTheHashAndInactiveObjectsDoNot) {
    SceneFixture fx;
    fx.Build([](Scene&) {});
    // Declared before the hasher so that it outlives the contributor pointing at it.
    int score = 0;
    StateHasher hasher;
    auto counter = std::make_unique<Counter>();
    counter->value = &score;
    hasher.AddContributor(std::move(counter));
    GameObject& ship = fx.Create("ship");
    auto& body = ship.AddComponent<Rigidbody2D>();
    ship.AddComponent<CircleCollider2D>();
    GameObject& shot = fx.Create("shot");

    uint64_t last = hasher.Hash(fx.engine());
    EXPECT_EQ(hasher.Hash(fx.engine()), last);  // reading it changes nothing
    auto changes = [&](const char* what) {
        const uint64_t now = hasher.Hash(fx.engine());
        EXPECT_NE(now, last) << what;
        last = now;
    };
    ship.transform().SetPosition(vec2(1.0f, 0.0f));
    changes("position");
    ship.transform().SetEulerZ(30.0f);
    changes("rotation");
    body.SetVelocity(vec2(0.0f, 2.0f));
    changes("velocity");
    ship.name = "ship2";
    changes("name");
    // Drawing a number advances the generator, and that alone must alter the hash.
    Random::value();
    changes("the generator");
    score = 5;
    changes("a contributor's value");
    shot.SetActive(false);
    changes("an object switched off");
    shot.transform().SetPosition(vec2(9.0f, 9.0f));
    EXPECT_EQ(hasher.Hash(fx.engine()), last) << "an inactive object moved";

    // -0 and 0 are one state.
    StateHash a, b;
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would tell
    // them apart.
    a.Add(0.0f);
    b.Add(-0.0f);
    EXPECT_EQ(a.value(), b.value());
}

}  // namespace
