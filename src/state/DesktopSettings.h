#pragma once

#include "platform/core/Window.h"

namespace soul {

/// The desktop's own settings in the settings file: window mode, vsync, frame cap, focus
/// behaviour, and where the window was. A stored value that is unknown or out of range
/// is reported in one line and read as its default.
struct DesktopSettings {
    platform::WindowOptions options;
    /// The window's last place, when one was stored.
    bool placed = false;
    platform::WindowPlacement placement{0, 0, 1280, 720};

    static constexpr int kMinFrameCap = 30;
    static constexpr int kMaxFrameCap = 500;

    static DesktopSettings Load();
    /// Stores the options (not the placement).
    static void SaveOptions(const platform::WindowOptions& options);
    /// Stores where the window is now, when it is a plain window.
    static void SavePlacement();
};

}  // namespace soul
