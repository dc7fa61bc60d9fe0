#include "state/DesktopSettings.h"

#include <string>

#include "platform/core/Debug.h"
#include "platform/store/SaveStore.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {

constexpr const char* kFile = StatsHolder::kSettingsFile;
constexpr int kMinSize = 320;
constexpr int kMaxSize = 16384;
constexpr int kMaxOffset = 65536;

void Reject(const char* key, const std::string& value, const std::string& fallback) {
    Debug::LogWarning(std::string("settings: ") + key + " '" + value + "' is not valid; using " +
                      fallback);
}

}  // namespace

DesktopSettings DesktopSettings::Load() {
    DesktopSettings d;
    WindowOptions& o = d.options;
    const std::string mode = SaveStore::Load("windowMode", "windowed", kFile);
    if (mode == "borderless") {
        o.borderless = true;
    } else if (mode != "windowed") {
        Reject("windowMode", mode, "windowed");
    }
    o.vsync = SaveStore::Load("vsync", true, kFile);
    const int cap = SaveStore::Load("frameCap", 0, kFile);
    if (cap == 0 || (cap >= kMinFrameCap && cap <= kMaxFrameCap)) {
        o.frameCap = cap;
    } else {
        Reject("frameCap", std::to_string(cap), "no cap");
    }
    o.pauseOnFocusLoss = SaveStore::Load("pauseOnFocusLoss", true, kFile);
    o.muteOnFocusLoss = SaveStore::Load("muteOnFocusLoss", false, kFile);

    if (SaveStore::KeyExists("windowWidth", kFile)) {
        WindowPlacement p;
        p.width = SaveStore::Load("windowWidth", 0, kFile);
        p.height = SaveStore::Load("windowHeight", 0, kFile);
        p.x = SaveStore::Load("windowX", 0, kFile);
        p.y = SaveStore::Load("windowY", 0, kFile);
        const bool sized = p.width >= kMinSize && p.width <= kMaxSize && p.height >= kMinSize &&
                           p.height <= kMaxSize;
        const bool near =
            p.x > -kMaxOffset && p.x < kMaxOffset && p.y > -kMaxOffset && p.y < kMaxOffset;
        if (sized && near) {
            d.placed = true;
            d.placement = p;
        } else {
            Reject("window place",
                   std::to_string(p.width) + "x" + std::to_string(p.height) + " at " +
                       std::to_string(p.x) + "," + std::to_string(p.y),
                   "1280x720, centred");
        }
    }
    return d;
}

void DesktopSettings::SaveOptions(const WindowOptions& o) {
    SaveStore::Save("windowMode", o.borderless ? "borderless" : "windowed", kFile);
    SaveStore::Save("vsync", o.vsync, kFile);
    SaveStore::Save("frameCap", o.frameCap, kFile);
    SaveStore::Save("pauseOnFocusLoss", o.pauseOnFocusLoss, kFile);
    SaveStore::Save("muteOnFocusLoss", o.muteOnFocusLoss, kFile);
}

void DesktopSettings::SavePlacement() {
    WindowPlacement p;
    if (!Window::GetWindowedPlacement(p)) return;
    SaveStore::Save("windowWidth", p.width, kFile);
    SaveStore::Save("windowHeight", p.height, kFile);
    SaveStore::Save("windowX", p.x, kFile);
    SaveStore::Save("windowY", p.y, kFile);
}

}  // namespace soul
