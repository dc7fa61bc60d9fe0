#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// Wall-clock cost of the frames run so far, in milliseconds: the whole frame, its physics
/// steps (FixedUpdate, the world step and the contact callbacks) and its drawing.
class FrameStats {
  public:
    struct Sample {
        double frameMs = 0.0;
        double physicsMs = 0.0;
        double drawMs = 0.0;
        /// The part of physicsMs spent in game code's fixed step: FixedUpdate and the
        /// routines waiting for it.
        double fixedLogicMs = 0.0;
    };

    void Add(const Sample& s);
    void Clear() { *this = FrameStats{}; }

    int64_t frames() const { return frames_; }
    const Sample& last() const { return last_; }
    /// The mean over every frame added; zero before the first.
    Sample mean() const;
    const Sample& worst() const { return worst_; }

    /// "frame 1.23 ms, physics 0.45 ms, draw 0.67 ms" from `s`.
    static std::string Describe(const Sample& s);
    /// The process's peak resident memory in bytes so far; 0 where it cannot be read.
    static size_t PeakMemoryBytes();

  private:
    int64_t frames_ = 0;
    Sample last_, sum_, worst_;
};

}  // namespace platform
