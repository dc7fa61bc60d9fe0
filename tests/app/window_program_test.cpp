#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/ExitCode.h"
#include "platform/store/TempFolder.h"
#include "support/GameProcess.h"

// Last: Xlib defines plain words (Bool, None, Status) as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// The game in a real window on a bare X display: no window manager answers its requests.
namespace soul::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr int kScreenW = 1600, kScreenH = 1200;  // 4:3, so the 16:9 picture has bars

/// An Xvfb server of its own (the number it picks itself), no network, stopped with the test.
class BareDisplay {
  public:
    BareDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen =
                std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
            execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                  screen.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[16] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0) return;
        name_ = ":" + std::string(buf, buf + n - (buf[n - 1] == '\n' ? 1 : 0));
        // A loaded machine can take seconds to let the first client in.
        for (int i = 0; i < 300 && !x_; ++i) {
            x_ = XOpenDisplay(name_.c_str());
            if (!x_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // A window may go between finding it and asking about it (SDL makes passing ones):
        // that is an answer to read, not a reason for Xlib to end the test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~BareDisplay() {
        if (x_) XCloseDisplay(x_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    BareDisplay(const BareDisplay&) = delete;
    BareDisplay& operator=(const BareDisplay&) = delete;

    Display* x() const { return x_; }
    const std::string& name() const { return name_; }

    /// The shown top-level window of this title, or 0.
    Window ShownWindow(const std::string& title) const {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                char* name = nullptr;
                if (XGetWindowAttributes(x_, children[i], &a) && a.map_state == IsViewable &&
                    XFetchName(x_, children[i], &name) && name && title == name)
                    found = children[i];
                if (name) XFree(name);
            }
            XFree(children);
        }
        return found;
    }

  private:
    pid_t pid_ = -1;
    std::string name_;
    Display* x_ = nullptr;
};

struct Geometry {
    int x = 0, y = 0;
    unsigned w = 0, h = 0;
};

Geometry GeometryOf(Display* x, Window w) {
    Geometry g;
    Window root = 0;
    unsigned border = 0, depth = 0;
    XGetGeometry(x, w, &root, &g.x, &g.y, &g.w, &g.h, &border, &depth);
    return g;
}

/// The icon the window gives the desktop (_NET_WM_ICON: width, height, then the pixels).
std::vector<long> IconOf(Display* x, Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    std::vector<long> icon;
    const Atom name = XInternAtom(x, "_NET_WM_ICON", False);
    if (XGetWindowProperty(x, w, name, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &items,
                           &left, &data) == Success &&
        data) {
        const long* values = reinterpret_cast<const long*>(data);
        icon.assign(values, values + items);
        XFree(data);
    }
    return icon;
}

TEST(WindowProgram, FullscreenOnABareDisplayCoversTheScreenAndTheWindowHasItsIcon) {
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "no Xvfb here (./test installs it)";
    BareDisplay display;
    ASSERT_NE(display.x(), nullptr) << "Xvfb did not start";
    TempFolder dir;
    const std::string log = dir / "log.txt";
    const pid_t game = StartGame(
        SOUL_GAME_BINARY,
        {"--fullscreen", "--scene", "Sandbox", "--seconds", "600", "--save-dir", dir / "saves"},
        log, {"DISPLAY=" + display.name(), "HOME=" + dir.path()});
    Window window = 0;
    for (int i = 0; i < 1200 && !window; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = display.ShownWindow("Soul Arcade");
    }
    // Some seconds to settle at the screen's size (SDL may remake the window for its
    // renderer); a window that never gets there keeps the size it had.
    Geometry g;
    for (int i = 0; i < 100; ++i) {
        window = display.ShownWindow("Soul Arcade");
        g = window ? GeometryOf(display.x(), window) : Geometry{};
        if (g.w == static_cast<unsigned>(kScreenW) && g.h == static_cast<unsigned>(kScreenH)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const std::vector<long> icon = window ? IconOf(display.x(), window) : std::vector<long>{};
    kill(game, SIGTERM);
    EXPECT_EQ(WaitGame(game), kExitSignalBase + SIGTERM) << ReadAll(log);
    ASSERT_NE(window, 0u) << "no window shown: " << ReadAll(log);

    // The frame is drawn at the screen's size, so the window must be that size too.
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.w, static_cast<unsigned>(kScreenW));
    EXPECT_EQ(g.h, static_cast<unsigned>(kScreenH));

    ASSERT_GE(icon.size(), 2u) << "the window sets no icon";
    EXPECT_GE(icon[0], 32);
    EXPECT_EQ(icon[0], icon[1]);
    ASSERT_EQ(icon.size(), 2 + static_cast<size_t>(icon[0] * icon[1]));
    // The drawn art, not a blank: its centre (the ship's glow) is lit and opaque.
    const unsigned long centre =
        static_cast<unsigned long>(icon[2 + icon[1] / 2 * icon[0] + icon[0] / 2]);
    const unsigned long brightest =
        std::max({(centre >> 16) & 0xffu, (centre >> 8) & 0xffu, centre & 0xffu});
    EXPECT_EQ((centre >> 24) & 0xffu, 0xffu);
    EXPECT_GT(brightest, 0x60u);
}

}  // namespace
}  // namespace soul::test
