#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/GameStateHash.h"
#include "platform/core/StateHasher.h"
#include "run/TestSequencer.h"
#include "support/EnemyScene.h"

namespace soul::test {
namespace {

using namespace platform;

// A replay is judged by this hash alone: every value it takes in must move it, or two runs
// that went apart in that value would pass for one.
TEST(GameStateHashTest, EveryValueItNamesChangesIt) {
    EnemyScene s;
    EventController& ec = AddTestSequencer(s.fx.scene());
    s.fx.Frames(1);
    BaseEnemy& enemy = s.Enemy<BaseEnemy>({3.0f, 0.0f});
    s.fx.Frames(1);
    StateHasher hasher;
    hasher.AddContributor(std::make_unique<GameStateHash>());

    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes{
        {"ship health", [&] { s.ship->RefillHealth(-1.0f); }},
        {"the ship's death", [] { ShipMain::dead = true; }},
        {"enemy health", [&] { enemy.health -= 0.5f; }},
        {"one more enemy",
         [&] {
             s.Enemy<BaseEnemy>({-3.0f, 0.0f});
         }},
        {"souls banked", [&] { s.stats->soulsBanked += 1; }},
        {"score", [&] { s.scoreBar->score += 1; }},
        {"multiplier", [&] { s.scoreBar->multiplier += 1; }},
        {"wave number", [&] { ec.waveNumber += 1; }},
        {"wave reached by the plan", [&] { ec.wm->waveID += 1; }},
        {"an enemy's position", [&] { enemy.transform().SetPosition(vec3(3.0f, 0.5f, 0.0f)); }},
        {"an enemy's facing", [&] { enemy.transform().SetEulerZ(20.0f); }},
        {"the ship's velocity",
         [&] {
             s.ship->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
         }},
        {"the ship's spin",
         [&] { s.ship->GetComponent<Rigidbody2D>()->SetAngularVelocity(30.0f); }},
        {"the generator", [] { Random::value(); }},
    };
    uint64_t last = hasher.Hash(s.fx.engine());
    ASSERT_EQ(hasher.Hash(s.fx.engine()), last) << "reading it changes nothing";
    for (const Change& c : changes) {
        c.apply();
        const uint64_t now = hasher.Hash(s.fx.engine());
        EXPECT_NE(now, last) << c.what;
        last = now;
    }
}

}  // namespace
}  // namespace soul::test
