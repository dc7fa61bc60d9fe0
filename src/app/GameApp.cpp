#include "app/GameApp.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/services/StartGameServices.h"
#include "platform/store/StartSaveStore.h"
#include "platform/core/Core.h"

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
    int ran = 0;
    for (; ran < frames && !platform::Application::quitRequested(); ++ran) {
        engine.RunFrame(kHeadlessFrameTime);
    }
    engine.ApplicationQuit();
    std::printf("headless run: scene %s, %d frames, %.2f s simulated, %zu live objects\n",
                engine.activeScene().name().c_str(), ran, engine.gameTime(),
                engine.liveObjectCount());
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
    app.add_option("--screenshot", opt.screenshot, "Headless: write the last frame as a PNG");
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
        platform::StartGameServices(engine, {"PURGATORY"});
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
        if (scene.empty()) scene = opt.demo ? kDemoScene : kDemoScene;
        if (!engine.IsSceneRegistered(scene)) {
            std::fprintf(stderr, "soul-arcade: scene '%s' is not registered. Scenes:", scene.c_str());
            for (const auto& s : engine.registeredScenes()) std::fprintf(stderr, " %s", s.c_str());
            std::fprintf(stderr, "\n");
            return 2;
        }
        engine.LoadSceneNow(scene);
        if (!opt.headless) {
            std::fprintf(stderr,
                         "soul-arcade: this build has no window yet; run with --headless\n");
            return 2;
        }
        return RunHeadless(engine, opt);
    } catch (const platform::ContentError& e) {
        std::fprintf(stderr, "soul-arcade: content error: %s\n", e.what());
        return 3;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soul-arcade: %s\n", e.what());
        return 1;
    }
}

}  // namespace soul
