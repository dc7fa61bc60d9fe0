#include "platform/backend/sdl/SdlBackend.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/backend/PlatformServices.h"
#include "platform/backend/sdl/SdlGraphicsDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/FrameStatsOverlay.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

/// SDL hands the address to xdg-open in a detached process and reports success even when
/// there is no such program, so its absence is looked for first.
bool BrowserLauncherFound() {
#ifdef __linux__
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
        if (access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
#else
    return true;
#endif
}

// Letters, digits and F1 to F12 are mapped by offset, so Key must list each of these groups
// without gaps and in SDL's order: SDLK_c is SDLK_a + 2 and becomes Key::A + 2. Keys not mapped
// here become Key::None.
Key KeyFor(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    }
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

/// Steers SDL to the display the desktop names, so a missing or dead one is an error
/// here instead of a silent fall back to drawing into memory. An SDL_VIDEODRIVER the
/// user set is taken as it stands (tests use "offscreen").
void ChooseVideoDriver() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return;
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* x11 = SDL_getenv("DISPLAY");
    if (wayland && *wayland) return;  // SDL tries Wayland, then X11
    // A variable that is set but empty counts as missing, here and for Wayland above.
    if (x11 && *x11) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return;
    }
    throw NoWindowError("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
}

void SetIcon(SDL_Window* window, const PixelBuffer& icon) {
    if (icon.empty()) return;
    // SDL copies the pixels; the surface only lends them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

/// Whether a window's corner at (x, y) would be on a display there is now.
bool OnSomeDisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w &&
            y < r.y + r.h) {
            return true;
        }
    }
    return false;
}

// SDL gives a null name when no video driver is running; that is treated as an empty name and so
// not as an offscreen driver.
bool ShowsNothing(const char* driver) {
    const std::string d = driver ? driver : "";
    return d == "offscreen" || d == "dummy" || d == "evdev";
}

}  // namespace

SdlBackend& SdlBackend::Install(Engine& engine, const Options& options) {
    SdlBackend& backend = engine.AddService(std::make_unique<SdlBackend>(options));
    // The device borrows renderer_ and the backend destroys it, so the device has to be gone
    // before the backend's destructor runs.
    AddPlatformServices(engine, std::make_unique<SdlGraphicsDevice>(backend.renderer_));
    return backend;
}

SdlBackend::SdlBackend(const Options& options) {
    // Touches arrive as finger events; SDL's mouse copies of them are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    ChooseVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const char* display = SDL_getenv("DISPLAY");
        throw NoWindowError(std::string("the display ") + (display ? display : "") +
                            " does not answer (" + SDL_GetError() + ")");
    }
    const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    offscreen_ = ShowsNothing(SDL_GetCurrentVideoDriver());
    if (offscreen_ && !chosen) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoWindowError("no display: SDL found only its offscreen driver");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (options.placed && OnSomeDisplay(options.x, options.y)) {
        x = options.x;
        y = options.y;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!window_) {
        const std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoWindowError("cannot open a window: " + err);
    }
    SetIcon(window_, options.icon);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // Naming a driver turns SDL's command batching off unless asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 vsyncFlag = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    }
    if (!renderer_ && options.software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else if (!renderer_) {
        Debug::LogWarning(std::string("no OpenGL renderer (") + SDL_GetError() +
                          "); drawing in software, which is much slower");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        const std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoWindowError("cannot draw in the window: " + err);
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    Screen::fullScreen = false;
    RefreshOutputSize();
    if (options.fullscreen) SetFullscreen(true);
    Application::isHeadless = false;
    Window::SetBackend(this);
    Application::SetUrlOpener([](const std::string& url) {
        return BrowserLauncherFound() && SDL_OpenURL(url.c_str()) == 0;
    });
}

SdlBackend::~SdlBackend() {
    Window::SetBackend(nullptr);
    AudioMixer::main().SetMuted(false);
    Application::SetUrlOpener(nullptr);
    // The device (in the renderer service, destroyed first) has released its textures.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The counter starts at an arbitrary point, so only the difference between two results has a
// meaning.
double SdlBackend::PerformanceSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Delay(double seconds) {
    // Fractions of a millisecond are cut off: 0.0169 s sleeps for 16 ms, and anything under 0.001
    // s asks for 0 ms.
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

const char* SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "unknown";
}

void SdlBackend::RefreshOutputSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Screen::SetOutputSize(w, h);
}

// Reading a pixel back forces the queued commands to be carried out first, as the pixel depends on
// them. Its value is thrown away.
void SdlBackend::WaitForDrawing() {
    uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

void SdlBackend::SetFullscreen(bool on) {
    if (on == fullscreen_) return;
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    if (on) {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        // Without a window manager (a kiosk, a bare X display) nobody grants the fullscreen
        // request: the window would keep its size while SDL reports the display's, and the
        // picture would be drawn cropped. Covering the display first makes both agree.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    fullscreen_ = on;
    Screen::fullScreen = on;
    // The mode change may have resized the drawable; the frame must not keep the old size.
    RefreshOutputSize();
}

void SdlBackend::ApplyOptions(const WindowOptions& options) {
    SetFullscreen(options.borderless);
    if (options.vsync != vsync_ && SDL_RenderSetVSync(renderer_, options.vsync ? 1 : 0) == 0) {
        vsync_ = options.vsync;
    }
}

bool SdlBackend::GetWindowedPlacement(WindowPlacement& out) const {
    if (fullscreen_ || offscreen_) return false;
    SDL_GetWindowPosition(window_, &out.x, &out.y);
    SDL_GetWindowSize(window_, &out.width, &out.height);
    return true;
}

// Maps SDL's finger key to a small id, the lowest free one above the mouse's. If kMouseFingerId +
// 1 and + 3 are in use, a new finger gets + 2. A known finger keeps its id whatever `create` says;
// an unknown one gives -1 unless `create` is set.
int SdlBackend::FingerIdFor(long long sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = Input::kMouseFingerId + 1;
    auto taken = [&](int candidate) {
        for (const auto& entry : fingers_) {
            if (entry.second == candidate) return true;
        }
        return false;
    };
    while (taken(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

double SdlBackend::refreshPeriod() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a refresh rate of 0 when it does not know it, so the check also prevents a
    // division by zero. A 144 Hz display gives about 0.0069 s.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

void SdlBackend::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // A frame drawn into memory is never swapped out, and the GL driver would queue
    // every frame's commands without end: finish the last one before the next.
    if (offscreen_) WaitForDrawing();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlBackend::Handle(const SDL_Event& e) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    // Window points to screen pixels (the output may have more pixels than points).
    auto toScreen = [&](float x, float y) {
        const float sx = static_cast<float>(Screen::outputWidth()) / std::max(winW, 1);
        const float sy = static_cast<float>(Screen::outputHeight()) / std::max(winH, 1);
        return Screen::OutputToScreen(vec2(x * sx, y * sy));
    };
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshOutputSize();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                focused_ = false;
                Input::PushReleaseAll();
                pausedByFocus_ = Window::options().pauseOnFocusLoss;
                if (pausedByFocus_) Engine::Get().ApplicationPause(true);
                if (Window::options().muteOnFocusLoss) AudioMixer::main().SetMuted(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                focused_ = true;
                if (pausedByFocus_) Engine::Get().ApplicationPause(false);
                pausedByFocus_ = false;
                AudioMixer::main().SetMuted(false);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) {
                Application::Quit();  // the frame loop ends and the game saves
            }
            if (down && !e.key.repeat &&
                (e.key.keysym.sym == SDLK_F11 ||
                 (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                SetFullscreen(!fullscreen_);
            }
            // Here, not through Input, so the panel also opens while a replay plays.
            if (down && !e.key.repeat && e.key.keysym.sym == SDLK_F3) FrameStatsOverlay::Toggle();
            if (!e.key.repeat) Input::PushKey(KeyFor(e.key.keysym.sym), down);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                Input::PushMouseMove(
                    toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                          : e.button.button == SDL_BUTTON_RIGHT  ? 1
                          : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                 : -1;
            Input::PushMouseMove(
                toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            Input::PushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::PushMouseWheel(
                vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const vec2 p = toScreen(e.tfinger.x * winW, e.tfinger.y * winH);
            const long long key = static_cast<long long>(e.tfinger.touchId) * 1000003LL ^
                                  static_cast<long long>(e.tfinger.fingerId);
            const int id = FingerIdFor(key, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) Input::PushTouchDown(id, p);
            if (e.type == SDL_FINGERMOTION) Input::PushTouchMove(id, p);
            if (e.type == SDL_FINGERUP) {
                Input::PushTouchUp(id, p);
                fingers_.erase(key);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace platform
