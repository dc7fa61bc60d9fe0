#include "app/GameApp.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/audio/ClipCache.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Core.h"
#include "platform/render/Renderer2D.h"
#include "platform/services/LeaderboardOverlay.h"
#include "platform/services/StartGameServices.h"
#include "platform/store/StartSaveStore.h"

namespace soul {
namespace {

struct Options {
    bool headless = false;
    bool demo = false;
    std::string scene;
    std::optional<uint64_t> seed;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string saveDir;
    std::string screenshot;
    std::string exportSounds;
};

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr double kDemoSeconds = 10.0;
constexpr const char* kDemoScene = "Sandbox";

int RunHeadless(platform::Engine& engine, const Options& opt) {
    int frames = 0;
    if (opt.frames) {
        frames = *opt.frames;
    } else {
        const double seconds = opt.seconds.value_or(opt.demo ? kDemoSeconds : 5.0);
        frames = static_cast<int>(std::lround(seconds / kHeadlessFrameTime));
    }
    platform::Renderer2D* renderer = platform::Renderer2D::current();
    int ran = 0;
    for (; ran < frames && !platform::Application::quitRequested(); ++ran) {
        if (ran + 1 == frames && !opt.screenshot.empty())
            renderer->CaptureNextFrame(opt.screenshot);
        engine.RunFrame(kHeadlessFrameTime);
    }
    if (ran == 0 && !opt.screenshot.empty()) {
        renderer->CaptureNextFrame(opt.screenshot);
        engine.RunFrame(0.0f);
    }
    engine.ApplicationQuit();
    std::printf("headless run: scene %s, %d frames, %.2f s simulated, %zu live objects\n",
                engine.activeScene().name().c_str(), ran, engine.gameTime(),
                engine.liveObjectCount());
    return 0;
}

/// The window's loop: real frame time, paced by vsync (or by a sleep without it).
int RunWindow(platform::Engine& engine, platform::SdlBackend& window, const Options& opt) {
    using platform::SdlBackend;
    platform::Debug::Log(std::string("drawing with the ") + window.rendererName() + " renderer");
    // --frames and --seconds also end a window run (smoke tests); otherwise it runs until closed.
    const int64_t frameLimit = opt.frames ? *opt.frames : -1;
    const double secondsLimit = opt.seconds.value_or(-1.0);
    double last = SdlBackend::PerformanceSeconds();
    double elapsed = 0.0;
    for (int64_t frame = 0; !platform::Application::quitRequested(); ++frame) {
        if (frame == frameLimit || (secondsLimit >= 0.0 && elapsed >= secondsLimit)) break;
        const double now = SdlBackend::PerformanceSeconds();
        const double dt = now - last;
        last = now;
        elapsed += dt;
        engine.RunFrame(static_cast<float>(dt));
        if (!window.vsync()) {
            SdlBackend::Delay(kHeadlessFrameTime - (SdlBackend::PerformanceSeconds() - now));
        }
    }
    if (!opt.screenshot.empty()) {
        platform::Renderer2D::current()->CaptureNextFrame(opt.screenshot);
        engine.RunFrame(0.0f);
    }
    engine.ApplicationQuit();
    return 0;
}

}  // namespace

int RunGame(int argc, char** argv) {
    CLI::App app{"Soul Arcade: a neon arena shooter. Fly, dash, fight waves, beat bosses."};
    app.set_version_flag("--version", std::string("soul-arcade ") + SOUL_VERSION);
    Options opt;
    app.add_flag("--headless", opt.headless, "Run without a window or sound device");
    app.add_flag("--demo", opt.demo, "Play the short demo scene");
    app.add_option("--scene", opt.scene, "Start in this scene instead of the main menu");
    app.add_option("--seed", opt.seed, "Seed the random generator for a repeatable run");
    app.add_option("--frames", opt.frames, "Headless: run this many frames, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seconds", opt.seconds, "Headless: run this many seconds, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--save-dir", opt.saveDir, "Keep save files in this folder");
    app.add_option("--screenshot", opt.screenshot, "Write the last frame as a PNG");
    app.add_option("--export-sounds", opt.exportSounds, "Write every sound clip as WAV into DIR");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    try {
        platform::Engine engine;
        platform::Random::InitState(opt.seed.value_or(static_cast<uint64_t>(std::time(nullptr))));
        platform::Application::isHeadless = opt.headless;
        platform::Application::assetsPath = FindAssetsFolder(argv[0]);
        // --save-dir, else the user's data folder; sets Application::persistentDataPath.
        platform::StartSaveStore(engine, opt.saveDir);
        // Rendered sounds are kept beside the saves, so later starts skip the synthesis.
        platform::ClipCache::SetFolder(platform::Application::persistentDataPath + "/cache");
        platform::LeaderboardOverlay::Install(platform::StartGameServices(engine, {"PURGATORY"}));
        if (opt.headless) {
            platform::HeadlessBackend::Options headless;
            headless.offscreenDrawing = !opt.screenshot.empty();
            platform::HeadlessBackend::Install(engine, headless);
        }
        platform::StartAudio(engine, opt.headless || !opt.exportSounds.empty());
        RegisterContent(engine);  // renders the game's clips into the clip library
        if (!opt.exportSounds.empty()) {
            const platform::SoundExport exported = platform::ExportSounds(opt.exportSounds);
            if (!exported.ok()) {
                std::fprintf(stderr, "soul-arcade: %s\n", exported.error.c_str());
                return 1;
            }
            std::printf("exported %d sounds to %s\n", exported.written, opt.exportSounds.c_str());
            return 0;
        }

        std::string scene = opt.scene;
        // The development scene opens the game until the main menu exists.
        if (scene.empty()) scene = kDemoScene;
        if (!engine.IsSceneRegistered(scene)) {
            std::fprintf(stderr,
                         "soul-arcade: scene '%s' is not registered. Scenes:", scene.c_str());
            for (const auto& s : engine.registeredScenes()) std::fprintf(stderr, " %s", s.c_str());
            std::fprintf(stderr, "\n");
            return 2;
        }
        platform::SdlBackend* window = nullptr;
        if (!opt.headless) {
            // The window comes first so the scene's cameras see the real screen size.
            try {
                window = &platform::SdlBackend::Install(engine, {});
            } catch (const platform::ContentError&) {
                throw;  // no font: a start-up fault, reported below
            } catch (const std::runtime_error& e) {
                std::fprintf(stderr, "soul-arcade: %s (try --headless)\n", e.what());
                return 1;
            }
        }
        engine.LoadSceneNow(scene);
        return window ? RunWindow(engine, *window, opt) : RunHeadless(engine, opt);
    } catch (const platform::ContentError& e) {
        std::fprintf(stderr, "soul-arcade: content error: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soul-arcade: %s\n", e.what());
        return 1;
    }
}

}  // namespace soul
