#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/core/EngineService.h"
#include "platform/core/Window.h"
#include "platform/render/PixelBuffer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class Engine;
class Renderer2D;

/// No window can be shown here: no display, one that does not answer, or no way to draw.
class NoWindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The desktop window: an SDL window with the OpenGL renderer (software only as a
/// fallback), vsync, F11 / Alt+Enter fullscreen, Ctrl+Q quits, the picture letterboxed
/// to 16:9.
/// Polls events in the Input phase: keys, the mouse as finger 0, real touches,
/// focus (pauses the application) and close (Application::Quit).
class SdlBackend : public EngineService, public Window::Backend {
  public:
    struct Options {
        std::string title = "Soul Arcade";
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool fullscreen = false;
        /// Where the window opens, in desktop points; centred when not given or off every
        /// display.
        bool placed = false;
        int x = 0, y = 0;
        /// Skip OpenGL and draw in software (benchmarks compare the two).
        bool software = false;
        /// Never shown (to test whether a window can open).
        bool hidden = false;
        /// The window's icon for the desktop's task bar and switcher; none when empty.
        PixelBuffer icon;
    };

    /// Opens the window and adds this backend with the platform services; throws
    /// NoWindowError when no window can be shown.
    static SdlBackend& Install(Engine& engine, const Options& options);

    explicit SdlBackend(const Options& options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void OnPhase(FramePhase phase) override;

    /// Seconds on SDL's performance counter (real time, for the frame clock).
    static double PerformanceSeconds();
    /// Sleeps about `seconds` (nothing when not positive).
    static void Delay(double seconds);

    void SetFullscreen(bool on);
    void ApplyOptions(const WindowOptions& options) override;
    bool GetWindowedPlacement(WindowPlacement& out) const override;
    /// Blocks until the renderer has finished drawing (a one-pixel read-back).
    void WaitForDrawing();
    bool vsync() const { return vsync_; }
    /// Seconds between the display's refreshes (1/60 when it does not say).
    double refreshPeriod() const;
    const char* rendererName() const;
    SDL_Renderer* sdlRenderer() const { return renderer_; }

  private:
    void Handle(const SDL_Event& e);
    void RefreshOutputSize();
    int FingerIdFor(long long sdlFinger, bool create);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool offscreen_ = false;  // SDL's offscreen driver: nothing is shown
    bool focused_ = true;
    bool pausedByFocus_ = false;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // to come back to from fullscreen
    std::unordered_map<long long, int> fingers_;
};

}  // namespace platform
