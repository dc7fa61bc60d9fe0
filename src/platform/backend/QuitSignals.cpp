/*
 * Records the first quit signal in a flag for the frame loop to poll.
 */
#include "platform/backend/QuitSignals.h"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnQuitSignal(int sig) {
    if (g_signal != 0) {
        // With the default action restored, the raised signal ends the process once this handler
        // returns and unblocks it.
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

}  // namespace platform
