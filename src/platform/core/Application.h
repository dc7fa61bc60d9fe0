#pragma once

#include <functional>
#include <string>

namespace platform {

class Application {
  public:
    static void Quit();
    static bool quitRequested();
    /// Opens an http or https address in the system browser; anything else is refused.
    static bool OpenURL(const std::string& url);
    /// Installed by the window backend; headless runs only log the address.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static void Reset();

    static inline bool isFocused = true;
    static inline bool isHeadless = true;
    /// The save folder (from --save-dir or the user's data folder).
    static inline std::string persistentDataPath;
    static inline std::string assetsPath;
};

}  // namespace platform
