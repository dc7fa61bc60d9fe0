#include "platform/backend/QuitSignals.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstddef>
#include <cstring>

namespace platform {
namespace {

volatile std::sig_atomic_t g_signal = 0;
// Published by g_hasScratch once whole, so a handler on any thread never sees half a path.
char g_scratch[PATH_MAX] = {};
std::atomic<bool> g_hasScratch{false};

struct LinuxDirent {
    unsigned long long ino;
    long long off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
};

/// Removes the files of a flat folder, then the folder, with async-signal-safe calls only.
void RemoveFlatFolder(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    alignas(8) char buffer[4096];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (n <= 0) break;
        for (long at = 0; at < n;) {
            const auto* e = reinterpret_cast<const LinuxDirent*>(buffer + at);
            at += e->reclen;
            const char* name = buffer + (at - e->reclen) + offsetof(LinuxDirent, name);
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
            ::unlinkat(fd, name, 0);
        }
    }
    ::close(fd);
    ::rmdir(path);
}

extern "C" void OnQuitSignal(int sig) {
    if (g_signal != 0) {
        // Ending at once: nothing else will clear the scratch folder.
        if (g_hasScratch.load(std::memory_order_acquire)) RemoveFlatFolder(g_scratch);
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_signal = sig;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignals::received() {
    return g_signal;
}

void QuitSignals::RemoveAtAbruptEnd(const std::string& folder) {
    g_hasScratch.store(false, std::memory_order_release);
    if (folder.empty() || folder.size() >= sizeof g_scratch) return;
    std::memcpy(g_scratch, folder.c_str(), folder.size() + 1);
    g_hasScratch.store(true, std::memory_order_release);
}

}  // namespace platform
