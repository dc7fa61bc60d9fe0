#include "app/GameApp.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/AppIcon.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "app/ReplaySession.h"
#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/audio/ClipCache.h"
#include "platform/backend/QuitSignals.h"
#include "platform/backend/SoundOutputProbe.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Core.h"
#include "platform/core/Window.h"
#include "platform/render/FrameStatsOverlay.h"
#include "platform/render/Renderer2D.h"
#include "platform/services/LeaderboardOverlay.h"
#include "platform/services/StartGameServices.h"
#include "platform/store/PosixSaveFileSystem.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SaveFolderLock.h"
#include "platform/store/SaveNoticeOverlay.h"
#include "platform/store/StartSaveStore.h"
#include "run/WaveTally.h"
#include "state/DesktopSettings.h"

namespace soul {
namespace {

constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
constexpr const char* kFirstScene = "MainMenu";
constexpr const char* kDemoScene = "Sandbox";
/// Pixels of the icon the window gives the desktop (the installed one is drawn at 256).
constexpr int kWindowIconSize = 64;
/// The longest a replayed frame is shown: a recorded stall (a laptop asleep mid-run) plays as
/// a short pause, and the window keeps answering meanwhile.
constexpr double kMaxReplayPause = 1.0;

/// Whether something the run saved never reached the disk, after the quit's saves.
bool LastSaveFailed(platform::Engine& engine) {
    const platform::SaveFileStore* store = platform::SaveFileStore::current();
    const auto* services = engine.FindService<platform::LocalGameServices>();
    return (store && store->pending()) || (services && services->pending());
}

/// The exit code once the loop has ended: lost progress wins, then a quit signal, then a
/// failed screenshot, then what the replay session says (a recording not written, a replay
/// that differs).
int Finish(platform::Engine& engine, const Options& opt, ReplaySession& session) {
    // Before the quit's saves, so the hash is that of the last frame's end.
    const int sessionCode = session.Finish(engine, kExitOk);
    soul::DesktopSettings::SavePlacement();
    engine.ApplicationQuit();  // saves
    if (LastSaveFailed(engine)) {
        std::fprintf(stderr,
                     "soul-arcade: the last save failed; progress since the last good "
                     "save is lost\n");
        return kExitSaveFailed;
    }
    if (const int sig = platform::QuitSignals::received()) return kExitSignalBase + sig;
    const platform::Renderer2D* renderer = platform::Renderer2D::current();
    if (!opt.screenshot.empty() && renderer && renderer->captureFailed()) return kExitCannotWrite;
    return sessionCode;
}

/// Ends the frame loop on SIGINT or SIGTERM as on any other quit request.
bool KeepRunning() {
    if (platform::QuitSignals::received()) platform::Application::Quit();
    return !platform::Application::quitRequested();
}

int RunHeadless(platform::Engine& engine, const Options& opt, ReplaySession& session,
                const AutoplayBot* bot) {
    int64_t frames = 0;
    if (session.replaying()) {
        frames = std::numeric_limits<int64_t>::max();  // to the replay's end
    } else if (opt.frames) {
        frames = *opt.frames;
    } else {
        const double seconds =
            opt.seconds.value_or(opt.demo ? kDemoSeconds : kHeadlessDefaultSeconds);
        frames = static_cast<int64_t>(std::llround(seconds / kHeadlessFrameTime));
    }
    platform::Renderer2D* renderer = platform::Renderer2D::current();
    int64_t ran = 0;
    double realSeconds = 0.0;
    for (; ran < frames && !session.replayFinished() && KeepRunning(); ++ran) {
        if (ran + 1 == frames && !opt.screenshot.empty())
            renderer->CaptureNextFrame(opt.screenshot);
        const float step = session.nextFrameTime(kHeadlessFrameTime);
        realSeconds += step;
        engine.RunFrame(step);
    }
    if (ran == 0 && !opt.screenshot.empty()) {
        renderer->CaptureNextFrame(opt.screenshot);
        engine.RunFrame(0.0f);
    }
    // A replay asks for what it recorded.
    const double asked = session.replaying() ? realSeconds : frames * double{kHeadlessFrameTime};
    const std::string scene = engine.activeScene().name();
    const size_t live = engine.liveObjectCount();
    const platform::FrameStats::Sample mean = engine.frameStats().mean();
    std::printf(
        "headless run: scene %s, %lld frames, %s, %zu live objects, mean %s, "
        "peak memory %.1f MB\n",
        scene.c_str(), static_cast<long long>(ran),
        DescribeRunLength(asked, realSeconds, engine.gameTime()).c_str(), live,
        platform::FrameStats::Describe(mean).c_str(),
        static_cast<double>(platform::FrameStats::PeakMemoryBytes()) / (1024.0 * 1024.0));
    if (bot) std::printf("%s\n", bot->Summary().c_str());
    // What the waves and hazards did, after the bot's line, once the run has seen a wave.
    if (bot && WaveTally::wavesStarted() > 0) std::printf("%s\n", WaveTally::Line().c_str());
    std::fflush(stdout);
    return Finish(engine, opt, session);
}

/// The window's loop: real frame time, paced by vsync, and by a sleep wherever the
/// present came back sooner than the display refreshes (no vsync, or a driver that
/// ignores it), so a drawn frame never spins a core.
int RunWindow(platform::Engine& engine, platform::SdlBackend& window, const Options& opt,
              ReplaySession& session) {
    using platform::SdlBackend;
    // --frames and --seconds also end a window run (smoke tests); otherwise it runs until closed.
    const int64_t frameLimit = opt.frames.value_or(-1);
    const double secondsLimit = opt.seconds.value_or(-1.0);
    const double period = window.refreshPeriod();
    double last = SdlBackend::PerformanceSeconds();
    double elapsed = 0.0;
    for (int64_t frame = 0; KeepRunning(); ++frame) {
        if (frame == frameLimit || (secondsLimit >= 0.0 && elapsed >= secondsLimit)) break;
        if (session.replayFinished()) break;
        const double now = SdlBackend::PerformanceSeconds();
        const double dt = now - last;
        last = now;
        elapsed += dt;
        // A replay runs its recorded frame times, shown at the pace they were played.
        const float step = session.nextFrameTime(static_cast<float>(dt));
        engine.RunFrame(step);
        const double took = SdlBackend::PerformanceSeconds() - now;
        const int cap = platform::Window::options().frameCap;
        const double shown = cap > 0 ? std::max(period, 1.0 / cap) : period;
        const double pace = session.replaying() ? std::min<double>(step, kMaxReplayPause) : shown;
        if (took < 0.75 * pace) SdlBackend::Delay(pace - took - 0.0005);
    }
    if (!opt.screenshot.empty()) {
        platform::Renderer2D::current()->CaptureNextFrame(opt.screenshot);
        engine.RunFrame(0.0f);
    }
    return Finish(engine, opt, session);
}

/// Whether `path` can be written, before a whole run is spent on it. Probes its folder with a
/// file of its own, so nothing at `path` (a dangling link, say) is opened or made.
bool CanWrite(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        why = "it is a folder";
        return false;
    }
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    std::string probe = folder + "/.soul-arcade-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

int CheckWindow() {
    try {
        platform::SdlBackend::Options hidden;
        hidden.hidden = true;
        platform::SdlBackend probe(hidden);
        return kExitOk;
    } catch (const platform::NoWindowError& e) {
        std::fprintf(stderr, "soul-arcade: %s\n", e.what());
        return kExitNoWindow;
    }
}

constexpr const char* kScratchPrefix = "soul-arcade-replay-";
/// A scratch folder this old whose lock nobody holds was left by a copy that was killed.
constexpr auto kStaleScratchAge = std::chrono::minutes(1);

/// Where a replay or the demo plays when no --save-dir is given: a fresh folder of its own,
/// removed afterwards (a second quit signal removes it too), so neither ever touches the
/// player's saves or leaderboard. Folders that killed copies left behind are cleared first.
class ScratchSaveFolder {
  public:
    ScratchSaveFolder() = default;
    ScratchSaveFolder(const ScratchSaveFolder&) = delete;
    ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;
    ~ScratchSaveFolder() {
        platform::QuitSignals::RemoveAtAbruptEnd("");
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }

    bool Make(std::string& why) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        ClearStale(base);
        std::string pattern = (base / (std::string(kScratchPrefix) + "XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            why = std::strerror(errno);
            return false;
        }
        path_ = pattern;
        platform::QuitSignals::RemoveAtAbruptEnd(path_);
        return true;
    }
    const std::string& path() const { return path_; }

  private:
    /// Another copy's folder is locked while it plays (SaveFolderLock): only ours, unlocked
    /// and not just made are removed, under their lock so no copy starts in one meanwhile.
    static void ClearStale(const std::filesystem::path& base) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const auto now = fs::file_time_type::clock::now();
        for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            if (p.filename().string().rfind(kScratchPrefix, 0) != 0) continue;
            const int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) continue;
            struct stat st {};
            std::error_code ignored;
            const auto changed = fs::last_write_time(p, ignored);
            if (!ignored && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
                now - changed > kStaleScratchAge && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                // Older copies lock only the lock file inside.
                const std::string lock = (p / platform::SaveFolderLock::kFileName).string();
                const int lockFd =
                    ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                if (lockFd < 0 || ::flock(lockFd, LOCK_EX | LOCK_NB) == 0)
                    fs::remove_all(p, ignored);
                if (lockFd >= 0) ::close(lockFd);
            }
            ::close(fd);
        }
    }

    std::string path_;
};

/// Empty (no cache) when no cache home can be found.
std::string CacheFolder(const std::string& saveDir) {
    if (!saveDir.empty()) return platform::Application::persistentDataPath + "/cache";
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/SoulArcade";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.cache/SoulArcade";
    return "";
}

/// Seconds as a player reads them: "120", "0.5", "2.25".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    std::string t = text;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

/// A save folder that is no folder and cannot become one, said in one line (empty when it
/// can be used). Made here, so the store never starts on a folder it cannot keep.
std::string SaveFolderFault(const std::string& dir) {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec))
        return "the save folder '" + dir + "' is a file, not a folder";
    const platform::IoStatus made = platform::PosixSaveFileSystem().CreateFolder(dir);
    if (!made.ok()) return "cannot make the save folder '" + dir + "': " + made.what;
    return "";
}

/// One line for a scene name that is not registered: the closest name, else all of them.
std::string UnknownScene(const platform::Engine& engine, const std::string& scene) {
    const std::vector<std::string> scenes = engine.registeredScenes();
    const std::string closest = ClosestName(scene, scenes);
    if (!closest.empty()) return "no scene '" + scene + "'; did you mean " + closest + "?";
    std::string all;
    for (const std::string& s : scenes) all += (all.empty() ? "" : " ") + s;
    return "no scene '" + scene + "'; scenes: " + all;
}

}  // namespace

std::string DescribeRunLength(double askedSeconds, double ranSeconds, double gameSeconds) {
    std::string text =
        Seconds(askedSeconds) + " s asked, " + Seconds(gameSeconds) + " s of game time";
    // Held against the time it ran, so a run that was quit early is not called slow.
    const double slack = std::max(0.01, 0.01 * ranSeconds);
    if (gameSeconds < ranSeconds - slack) text += ": slow motion";
    if (gameSeconds > ranSeconds + slack) text += ": fast motion";
    return text;
}

int RunGame(int argc, char** argv) {
    // First, so SDL leaves the handlers to us.
    platform::QuitSignals::Install();
    const CommandLine cl = ParseCommandLine(argc, argv);
    std::fputs(cl.out.c_str(), stdout);
    std::fputs(cl.err.c_str(), stderr);
    if (cl.exitCode) return *cl.exitCode;
    const Options& opt = cl.options;
    if (opt.checkWindow) return CheckWindow();
    for (const std::string& out : {opt.screenshot, opt.record}) {
        std::string why;
        if (!out.empty() && !CanWrite(out, why)) {
            std::fprintf(stderr, "soul-arcade: cannot write '%s': %s\n", out.c_str(), why.c_str());
            return kExitCannotWrite;
        }
    }
    ReplaySession session(opt);
    if (std::string why; !session.Load(why)) {
        std::fprintf(stderr, "soul-arcade: cannot play the replay '%s': %s\n", opt.replay.c_str(),
                     why.c_str());
        return kExitBadReplay;
    }
    std::vector<std::string> looked;
    const std::string assets = FindAssetsFolder(argv[0], looked);
    if (assets.empty()) {
        std::string places;
        for (const std::string& p : looked) places += (places.empty() ? "" : ", ") + p;
        std::fprintf(stderr, "soul-arcade: no assets folder: looked in %s\n", places.c_str());
        return kExitContent;
    }

    try {
        // Outlives the engine, whose store writes into it up to the end.
        ScratchSaveFolder scratch;
        platform::Engine engine;
        // Every option is checked before the save folder is locked, so a mistyped one is
        // told as such even while another copy of the game runs.
        RegisterScenes(engine);
        // A replay starts where its run did.
        const std::string scene = session.scene(opt.demo ? kDemoScene : kFirstScene);
        if (!engine.IsSceneRegistered(scene)) {
            std::fprintf(stderr, "soul-arcade: %s\n", UnknownScene(engine, scene).c_str());
            return kExitUsage;
        }
        std::string saveDir = opt.saveDir;
        if ((!opt.replay.empty() || opt.demo) && saveDir.empty()) {
            if (std::string why; !scratch.Make(why)) {
                std::fprintf(stderr, "soul-arcade: no folder to play in: %s\n", why.c_str());
                return kExitFailure;
            }
            saveDir = scratch.path();
        }
        // --save-dir, else the user's data folder (a replay or the demo: its scratch folder).
        saveDir = platform::ChooseSaveFolder(saveDir);
        if (const std::string fault = SaveFolderFault(saveDir); !fault.empty()) {
            std::fprintf(stderr, "soul-arcade: %s\n", fault.c_str());
            return kExitUsage;
        }
        platform::Random::InitState(session.seed());
        platform::Application::isHeadless = opt.headless;
        platform::Application::assetsPath = assets;
        // Sets Application::persistentDataPath.
        platform::StartSaveStore(engine, saveDir);
        // Rendered sounds are kept so later starts skip the synthesis: in the user's cache
        // folder, or beside the saves of an explicit --save-dir so such runs stay self-contained.
        platform::ClipCache::SetFolder(CacheFolder(opt.saveDir));
        platform::LeaderboardOverlay::Install(platform::StartGameServices(engine, {"PURGATORY"}));
        // The window comes before the scene so its cameras see the real screen size, and
        // before sound so a missing display is the one thing said.
        platform::SdlBackend* window = nullptr;
        const bool wantsWindow = !opt.headless && opt.exportSounds.empty();
        if (wantsWindow) {
            // The player's window as it was left, unless the command line says otherwise.
            const soul::DesktopSettings desk = soul::DesktopSettings::Load();
            const bool remembered = desk.placed && !opt.sizeGiven;
            platform::SdlBackend::Options shape;
            shape.width = remembered ? desk.placement.width : opt.width;
            shape.height = remembered ? desk.placement.height : opt.height;
            shape.placed = remembered;
            shape.x = desk.placement.x;
            shape.y = desk.placement.y;
            shape.fullscreen = opt.fullscreen || desk.options.borderless;
            shape.vsync = desk.options.vsync;
            shape.icon = DrawAppIcon(kWindowIconSize);
            try {
                window = &platform::SdlBackend::Install(engine, shape);
                platform::WindowOptions options = desk.options;
                options.borderless = shape.fullscreen;
                platform::Window::Apply(options);
            } catch (const platform::NoWindowError& e) {
                std::fprintf(stderr,
                             "soul-arcade: %s; no window can be shown (--headless runs "
                             "without one)\n",
                             e.what());
                return kExitNoWindow;
            }
        } else {
            platform::HeadlessBackend::Options headless;
            headless.offscreenDrawing = !opt.screenshot.empty();
            platform::HeadlessBackend::Install(engine, headless);
        }
        bool silent = !wantsWindow;
        if (!silent && !platform::SoundOutputProbe::Found()) {
            platform::Debug::LogWarning("no sound card found: the game runs silent");
            silent = true;
        }
        platform::StartAudio(engine, silent);
        LoadContent(engine);  // renders the game's clips into the clip library
        if (!opt.exportSounds.empty()) {
            const platform::SoundExport exported = platform::ExportSounds(opt.exportSounds);
            if (!exported.ok()) {
                std::fprintf(stderr, "soul-arcade: %s\n", exported.error.c_str());
                return kExitCannotWrite;
            }
            std::printf("exported %d sounds to %s\n", exported.written, opt.exportSounds.c_str());
            return kExitOk;
        }

        session.Start(engine, scene);
        // The bot taps through the input like a player, so its runs record and replay too.
        const AutoplayBot* bot =
            opt.autoplay ? &engine.AddService(std::make_unique<AutoplayBot>()) : nullptr;
        if (window) platform::FrameStatsOverlay::Install(engine);
        platform::SaveNoticeOverlay::Install(engine);
        engine.LoadSceneNow(scene);
        return window ? RunWindow(engine, *window, opt, session)
                      : RunHeadless(engine, opt, session, bot);
    } catch (const platform::ContentError& e) {
        // The collector's report carries its own heading.
        const std::string what = e.what();
        const bool headed = what.rfind("content faults:", 0) == 0;
        std::fprintf(stderr, "soul-arcade: %s%s\n", headed ? "" : "content error: ", what.c_str());
        return kExitContent;
    } catch (const platform::SaveFolderInUse& e) {
        std::fprintf(stderr, "soul-arcade: %s\n", e.what());
        return kExitSaveInUse;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soul-arcade: %s\n", e.what());
        return kExitFailure;
    }
}

}  // namespace soul
