#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameStateHash.h"
#include "content/scenes/StressScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/core/StateHasher.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "ship/Bullet.h"
#include "ship/Projectile.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

struct StressRun {
    StressCounts live;
    bool shipAlive = false;
    int shotsMoving = 0;
    uint64_t hash = 0;
};

StressRun RunStress(uint64_t seed, float seconds) {
    TempFolder dir;
    SceneFixture fx(seed);
    Application::assetsPath = SOUL_SOURCE_ASSETS;
    StartSaveStore(fx.engine(), dir.path());
    StartAudio(fx.engine(), true);
    RegisterContent(fx.engine());
    StateHasher hasher;
    hasher.AddContributor(std::make_unique<GameStateHash>());
    fx.engine().LoadSceneNow("Stress");
    fx.Step(seconds);
    StressRun out;
    out.live = StressLiveCounts();
    out.shipAlive = ShipMain::instance && !ShipMain::dead;
    for (GameObject* o : fx.scene().objects()) {
        const auto* body = o->GetComponent<Rigidbody2D>();
        const bool shot = o->GetComponent<Bullet>() || o->GetComponent<Projectile>();
        if (shot && o->activeInHierarchy() && body && body->velocity() != vec2(0.0f))
            ++out.shotsMoving;
    }
    out.hash = hasher.Hash(fx.engine());
    StatsHolder::instance.reset();
    return out;
}

// The scene the stress benchmark measures: it holds every count with the ship alive, and
// runs the same way twice from one seed.
TEST(StressScene, HoldsEveryCountWithTheShipAliveAndRunsTheSameTwice) {
    const StressRun a = RunStress(4, 2.5f);
    const StressCounts want;
    // Topped up every frame: only what ended since this frame's top-up is missing.
    auto holds = [](int live, int wanted, const char* what) {
        EXPECT_GE(live, wanted * 95 / 100) << what;
        EXPECT_LE(live, wanted) << what;
    };
    holds(a.live.enemies, want.enemies, "enemies");
    holds(a.live.shots, want.shots, "shots");
    holds(a.live.pickups, want.pickups, "pickups");
    EXPECT_GE(a.live.particles, want.particles * 9 / 10);
    EXPECT_LE(a.live.particles, want.particles);
    // Some are bursting on a wall or an enemy at any moment; most are in flight.
    EXPECT_GE(a.shotsMoving, want.shots * 3 / 4);
    EXPECT_LE(a.shotsMoving, want.shots);
    EXPECT_TRUE(a.shipAlive);
    EXPECT_EQ(RunStress(4, 2.5f).hash, a.hash);
}

}  // namespace
}  // namespace soul::test
