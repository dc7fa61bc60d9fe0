/*
 * Sends each log line to the innermost live Capture or, with none, to stderr with a prefix for its
 * level. Captures form a stack through previous_, so they must end in the reverse order of their
 * creation.
 */
#include "platform/core/Debug.h"

#include <cstdio>

namespace platform {
namespace {

Debug::Capture* g_capture = nullptr;
bool g_quiet = false;

}  // namespace

void Debug::Log(const std::string& text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(const std::string& text) {
    Write(LogLevel::Error, text);
}
void Debug::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

void Debug::Write(LogLevel level, const std::string& text) {
    // A capture comes before the quiet test, so it receives Info lines even when they are
    // silenced.
    if (g_capture) {
        g_capture->entries_.push_back({level, text});
        return;
    }
    if (level == LogLevel::Info && g_quiet) return;
    const char* prefix = level == LogLevel::Info      ? ""
                         : level == LogLevel::Warning ? "warning: "
                                                      : "error: ";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

Debug::Capture::Capture() : previous_(g_capture) {
    g_capture = this;
}
Debug::Capture::~Capture() {
    g_capture = previous_;
}

bool Debug::Capture::Contains(const std::string& text) const {
    return Count(text) > 0;
}

// Counts entries, not occurrences: a line holding the text twice adds one, and an empty text
// matches every entry.
int Debug::Capture::Count(const std::string& text) const {
    int n = 0;
    for (const auto& e : entries_) {
        if (e.text.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace platform
