#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "content/Content.h"
#include "content/GameStateHash.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/core/StateHasher.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

struct Played {
    uint64_t hash = 0;
    Replay replay;
};

/// A few seconds of the sandbox as the program runs it, from a fresh save folder: the player
/// taps around the arena (the sandbox steers the ship toward each tap) unless `replay` is
/// given, whose input then drives the run instead. `meddle` runs once, halfway through.
Played PlaySandbox(uint64_t seed, bool tapping, const std::optional<Replay>& replay = {},
                   const std::function<void()>& meddle = {}) {
    TempFolder dir;
    SceneFixture fx(seed);
    Application::assetsPath = SOUL_SOURCE_ASSETS;
    StartSaveStore(fx.engine(), dir.path());
    StartAudio(fx.engine(), true);
    RegisterContent(fx.engine());
    auto& hasher = fx.engine().AddService(std::make_unique<StateHasher>());
    hasher.AddContributor(std::make_unique<GameStateHash>());
    InputRecorder* recorder = nullptr;
    std::optional<InputReplayer> replayer;
    if (replay) {
        replayer.emplace(*replay);
    } else {
        recorder = &fx.engine().AddService(
            std::make_unique<InputRecorder>(Replay{SOUL_VERSION, "Sandbox", seed, {}, {}, 0}));
    }
    fx.engine().LoadSceneNow("Sandbox");
    const vec2 taps[] = {{200, 150}, {1000, 600}, {900, 120}, {300, 650}};
    for (int f = 0; f < 240; ++f) {
        if (tapping && f % 50 == 10) fx.TouchDown(1, taps[(f / 50) % 4]);
        if (tapping && f % 50 == 30) fx.TouchUp(1, taps[(f / 50) % 4]);
        fx.Frame(f == 100 ? 0.05f : 1.0f / 60.0f);  // one slow frame among them
        if (meddle && f == 120) meddle();
    }
    Played out;
    out.hash = hasher.Hash(fx.engine());
    if (recorder) out.replay = recorder->Take(out.hash);
    StatsHolder::instance.reset();
    return out;
}

TEST(Replay, TheSameSeedAndInputEndInTheSameStateAndAReplayReachesIt) {
    const Played first = PlaySandbox(11, true);
    const Played second = PlaySandbox(11, true);
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.replay, second.replay);

    // The recorded input alone, with no one tapping, brings the run to the same end.
    const Played replayed = PlaySandbox(11, false, first.replay);
    EXPECT_EQ(replayed.hash, first.hash);

    // The hash sees the input and the seed: without the taps, or from another seed, it differs.
    EXPECT_NE(PlaySandbox(11, false).hash, first.hash);
    EXPECT_NE(PlaySandbox(12, true).hash, first.hash);

    // A run that went apart only in the ship's health, which moves nothing on the field,
    // does not pass for the recorded one.
    auto hurt = [] { ShipMain::instance->RefillHealth(-1.0f); };
    EXPECT_NE(PlaySandbox(11, false, first.replay, hurt).hash, first.hash);
}

}  // namespace
}  // namespace soul::test
