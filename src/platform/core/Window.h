#pragma once

namespace platform {

/// The desktop window's options as the player chose them. The window backend applies them;
/// without a window (headless) they are only kept.
struct WindowOptions {
    /// Borderless fullscreen on the desktop's own mode, else a window.
    bool borderless = false;
    bool vsync = true;
    /// Frames a second at most; 0 leaves the pace to the display.
    int frameCap = 0;
    bool pauseOnFocusLoss = true;
    bool muteOnFocusLoss = false;
};

/// Where the window is: its position and size in desktop points.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The window as the game sees it, whatever draws it.
class Window {
  public:
    class Backend {
      public:
        virtual ~Backend() = default;
        virtual void ApplyOptions(const WindowOptions& options) = 0;
        /// False while the window is not a plain window (fullscreen), or there is none.
        virtual bool GetWindowedPlacement(WindowPlacement& out) const = 0;
    };

    static const WindowOptions& options() { return options_; }
    /// Keeps `options` and hands them to the window, if there is one.
    static void Apply(const WindowOptions& options);
    static bool GetWindowedPlacement(WindowPlacement& out);
    /// The window backend registers itself while it lives.
    static void SetBackend(Backend* backend) { backend_ = backend; }
    static void Reset() { options_ = WindowOptions{}; }

  private:
    static inline WindowOptions options_;
    static inline Backend* backend_ = nullptr;
};

}  // namespace platform
