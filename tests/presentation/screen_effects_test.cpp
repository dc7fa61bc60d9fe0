#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/CameraEffects.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/CpuScreenEffects.h"
#include "platform/render/Renderer2D.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "presentation/GlitchCameraShader.h"
#include "presentation/GlitchManager.h"
#include "presentation/PostProcessingManager.h"
#include "run/GameChanger.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::GlitchManager;
using soul::PostProcessingManager;
using soul::StatsHolder;
using soul::test::SceneFixture;
using soul::test::TempFolder;

/// A game camera with its effects as the scenes build it, and a persistent state.
struct EffectsScene {
    TempFolder dir;
    std::optional<SceneFixture> fx;
    StatsHolder* stats = nullptr;
    soul::GameChanger* arena = nullptr;

    EffectsScene() { Launch(); }
    ~EffectsScene() {
        fx.reset();
        StatsHolder::instance.reset();
    }
    void Launch() {
        fx.emplace();
        StartSaveStore(fx->engine(), dir.path());
        fx->Build([this](Scene& s) {
            StatsHolder& sh = s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
            sh.weaponRefs = {{.name = "standard", .stats = {{}, {}}}};
            stats = &sh;
            arena = &s.CreateObject("Arena").AddComponent<soul::GameChanger>();
            soul::AddCameraEffects(s, s.CreateObject("Main Camera").AddComponent<Camera>());
        });
        fx->Frames(1);
    }
    /// The kinds of pass the next drawn frame carries, in order ("B", "C", "G").
    std::string Passes() {
        std::string out;
        for (const ScreenPass& p : Renderer2D::current()->BuildFrame().passes) {
            out += p.kind == ScreenPassKind::Bloom ? "B"
                   : p.kind == ScreenPassKind::Crt ? "C"
                                                   : "G";
        }
        return out;
    }
    const GlitchSettings& LastGlitch() {
        static GlitchSettings g;
        for (const ScreenPass& p : Renderer2D::current()->BuildFrame().passes) {
            if (p.kind == ScreenPassKind::Glitch) g = p.glitch;
        }
        return g;
    }
    soul::MobileGlitchCameraShader& glitch() { return *GlitchManager::instance->glitch; }
};

TEST(ScreenEffectsTest, EachGraphicsLevelSwitchesItsEffectsAndAnyOtherLeavesThemAsTheyAre) {
    EffectsScene t;
    struct Case {
        const char* level;
        const char* passes;
    };
    // Bloom and the cheaper bloom both draw as bloom passes; which one ran is told by its size.
    for (const Case& c : {Case{"verylow", ""}, Case{"high", "BC"}, Case{"medium", "BC"},
                          Case{"low", "C"}, Case{"ultra", "C"}, Case{"", "C"}}) {
        SCOPED_TRACE(c.level);
        t.stats->graphics = c.level;
        PostProcessingManager::instance->SetEffects();
        EXPECT_EQ(t.Passes(), c.passes);
    }
    t.stats->graphics = "medium";
    PostProcessingManager::instance->SetEffects();
    EXPECT_FALSE(PostProcessingManager::instance->bloom->enabled());
    EXPECT_TRUE(PostProcessingManager::instance->fastBloom->enabled());
    // From the top level to the lowest at once.
    t.stats->graphics = "high";
    PostProcessingManager::instance->SetEffects();
    t.stats->graphics = "verylow";
    PostProcessingManager::instance->SetEffects();
    EXPECT_EQ(t.Passes(), "");
}

TEST(ScreenEffectsTest, AGlitchBurstFeedsItsSettingsEveryFrameAndEndsAfterItsRealTime) {
    EffectsScene t;
    EXPECT_EQ(t.Passes(), "BC");
    EXPECT_EQ(t.glitch().material(), nullptr);
    GlitchManager::instance->StartGlitch(1.0f, 0.9f);
    Time::timeScale = 0.1f;  // real time: slow motion does not stretch it
    t.fx->Frames(1);
    EXPECT_EQ(t.Passes(), "BGC");
    EXPECT_NEAR(t.LastGlitch().interval, 0.1f, 1e-5f);
    EXPECT_NEAR(t.LastGlitch().rate, 0.1f, 1e-5f);
    // A setting changed mid-burst reaches the very next frame.
    t.glitch().OnEnableBlockGlitchChanged(false);
    t.glitch().WhiteNoiseIntensity = 0.25f;
    EXPECT_FALSE(t.LastGlitch().block);
    EXPECT_FLOAT_EQ(t.LastGlitch().whiteNoise, 0.25f);
    const float before = t.LastGlitch().time;
    t.fx->Frames(3);
    EXPECT_GT(t.LastGlitch().time, before);

    t.fx->Step(1.0f);
    EXPECT_EQ(t.Passes(), "BC");
    EXPECT_EQ(t.glitch().material(), nullptr);

    // Overlapping bursts each end the effect at their own end.
    GlitchManager::instance->StartGlitch(1.0f, 0.1f);
    EXPECT_NEAR(t.glitch().GlitchRate, 0.9f, 1e-5f);
    t.fx->Step(0.5f);
    GlitchManager::instance->StartGlitch(1.0f, 0.1f);
    t.fx->Step(0.6f);
    EXPECT_EQ(t.Passes(), "BC");
}

TEST(ScreenEffectsTest, TheFakeCrashFreezesShowsTheErrorAndQuitsAfterAboutTenSecondsOncePerSave) {
    EffectsScene t;
    Application::Reset();
    GameObject& error = *GlitchManager::instance->errorScreen;
    GlitchManager::instance->StartGameBreak();
    EXPECT_FLOAT_EQ(t.glitch().GlitchInterval, 1.0f);
    t.fx->Step(5.5f);  // 1 s, then waits of 0.8^n s that add to about 4 s
    EXPECT_LT(t.glitch().GlitchInterval, 0.001f);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(t.arena->paused);
    EXPECT_FALSE(error.activeSelf());
    t.fx->Step(1.0f);
    EXPECT_TRUE(error.activeSelf());
    EXPECT_FLOAT_EQ(t.glitch().GlitchRate, 0.9f);
    EXPECT_FALSE(Application::quitRequested());
    t.fx->Step(3.0f);
    EXPECT_FALSE(Application::quitRequested());
    t.fx->Step(0.6f);
    EXPECT_TRUE(Application::quitRequested());

    // The same save never crashes again: it only glitches for a moment.
    ASSERT_TRUE(SaveStore::Flush());
    t.fx.reset();
    StatsHolder::instance.reset();
    t.Launch();
    Application::Reset();
    GlitchManager::instance->StartGameBreak();
    t.fx->Step(12.0f);
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(GlitchManager::instance->errorScreen->activeSelf());
    EXPECT_EQ(t.Passes(), "BC");
}

/// A dark picture with one bright square in the middle.
CpuScreenEffects::Picture Square() {
    CpuScreenEffects::Picture p;
    p.width = 160;
    p.height = 90;
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, vec3(0.05f));
    for (int y = 40; y < 50; ++y)
        for (int x = 75; x < 85; ++x) p.at(x, y) = vec3(0.2f, 1.0f, 1.0f);
    return p;
}

// The desktop twin glitches through its own shader with the same settings and tints the
// picture; the mobile one leaves it untinted.
TEST(ScreenEffectsTest, TheTintedTwinGlitchesThroughItsOwnShaderWithItsTint) {
    {
        SceneFixture fx;
        soul::GlitchCameraShader* twin = nullptr;
        fx.Build([&](Scene& s) {
            GameObject& cam = s.CreateObject("Main Camera");
            cam.AddComponent<Camera>();
            twin = &cam.AddComponent<soul::GlitchCameraShader>();
        });
        twin->GlitchTint = vec4(1.0f, 0.2f, 0.2f, 1.0f);
        twin->GlitchRate = 0.3f;
        fx.Frames(1);
        ASSERT_NE(twin->material(), nullptr);
        EXPECT_EQ(twin->material()->shader().name(), "Custom/Glitchy Footage Shader");
        std::optional<GlitchSettings> seen;
        for (const ScreenPass& p : Renderer2D::current()->BuildFrame().passes) {
            if (p.kind == ScreenPassKind::Glitch) seen = p.glitch;
        }
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->tint, vec4(1.0f, 0.2f, 0.2f, 1.0f));
        EXPECT_FLOAT_EQ(seen->rate, 0.3f);
    }

    EffectsScene t;
    GlitchManager::instance->StartGlitch(1.0f, 0.5f);
    t.fx->Frames(1);
    EXPECT_EQ(t.LastGlitch().tint, vec4(1.0f));
}

TEST(ScreenEffectsTest, ThePassesGlowAroundBrightColourDarkenTheCornersAndTearThePicture) {
    CpuScreenEffects::Picture bloom = Square();
    CpuScreenEffects::Bloom(BloomSettings{}, bloom);
    EXPECT_GT(bloom.at(72, 45).g, 0.06f);          // light spills past the square
    EXPECT_NEAR(bloom.at(5, 5).g, 0.05f, 0.005f);  // but not far into the dark
    CpuScreenEffects::Picture cheap = Square();
    BloomSettings fast;
    fast.downsample = 8;
    fast.radius = 1.0f;
    fast.intensity = 0.5f;
    CpuScreenEffects::Bloom(fast, cheap);
    EXPECT_LT(cheap.at(72, 45).g, bloom.at(72, 45).g);

    CpuScreenEffects::Picture crt = Square();
    crt.pixels.assign(crt.pixels.size(), vec3(0.5f));
    CpuScreenEffects::Crt(CrtSettings{}, crt);
    EXPECT_EQ(crt.at(0, 0), vec3(0.0f));  // past the curved glass
    auto mean = [&crt](int x0, int y0) {
        float sum = 0.0f;
        for (int y = y0; y < y0 + 10; ++y)
            for (int x = x0; x < x0 + 10; ++x) sum += crt.at(x, y).g;
        return sum / 100.0f;
    };
    EXPECT_LT(mean(12, 8), 0.9f * mean(75, 40));  // the corners are darker

    GlitchSettings wild;
    wild.interval = wild.rate = 0.05f;
    wild.whiteNoise = 0.0f;
    int changed = 0;
    for (float time : {0.0f, 0.3f, 0.7f}) {
        wild.time = time;
        CpuScreenEffects::Picture torn = Square();
        CpuScreenEffects::Glitch(wild, torn);
        const CpuScreenEffects::Picture plain = Square();
        for (size_t i = 0; i < torn.pixels.size(); ++i) {
            if (glm::distance(torn.pixels[i], plain.pixels[i]) > 0.1f) ++changed;
        }
    }
    EXPECT_GT(changed, 50);
}

}  // namespace
