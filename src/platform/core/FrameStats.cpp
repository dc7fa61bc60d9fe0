/*
 * Keeps running totals and peaks of frame timings, from which mean() derives averages on demand,
 * formats a sample as text and reads the process's peak memory.
 */
#include "platform/core/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace platform {

void FrameStats::Add(const Sample& s) {
    ++frames_;
    last_ = s;
    sum_.frameMs += s.frameMs;
    sum_.physicsMs += s.physicsMs;
    sum_.drawMs += s.drawMs;
    sum_.fixedLogicMs += s.fixedLogicMs;
    // Peaks are kept per field, so worst_ can mix frames: (10, 2) then (8, 5) gives frame 10 and
    // physics 5.
    worst_.frameMs = std::max(worst_.frameMs, s.frameMs);
    worst_.physicsMs = std::max(worst_.physicsMs, s.physicsMs);
    worst_.drawMs = std::max(worst_.drawMs, s.drawMs);
    worst_.fixedLogicMs = std::max(worst_.fixedLogicMs, s.fixedLogicMs);
}

FrameStats::Sample FrameStats::mean() const {
    // Before the first frame the division would be 0 / 0, which gives NaN.
    if (frames_ == 0) return {};
    const auto n = static_cast<double>(frames_);
    return {sum_.frameMs / n, sum_.physicsMs / n, sum_.drawMs / n, sum_.fixedLogicMs / n};
}

std::string FrameStats::Describe(const Sample& s) {
    char text[128];
    std::snprintf(text, sizeof text, "frame %.3f ms, physics %.3f ms, draw %.3f ms", s.frameMs,
                  s.physicsMs, s.drawMs);
    return text;
}

size_t FrameStats::PeakMemoryBytes() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<size_t>(usage.ru_maxrss) * 1024u;  // Linux reports kilobytes
}

}  // namespace platform
