#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/store/SaveFileSystem.h"

namespace platform {

/// One frame of a recorded run: its real frame time and the input that arrived for it.
struct ReplayFrame {
    float dt = 0.0f;
    std::vector<InputEvent> events;

    bool operator==(const ReplayFrame&) const = default;
};

/// A recorded run: what it needs to start the same way, every frame's input, and the state
/// hash it ended with.
struct Replay {
    std::string version;  // the game's version that recorded it
    std::string scene;
    uint64_t seed = 0;
    /// Start-up settings that change the run (difficulty), as name and value.
    std::vector<std::pair<std::string, std::string>> settings;
    std::vector<ReplayFrame> frames;
    uint64_t hash = 0;

    bool operator==(const Replay&) const = default;
};

/// The small versioned text file a replay is kept in. The last line checks every byte before
/// it, so a cut or edited file is told apart from a good one.
class ReplayFile {
  public:
    static constexpr int kFormat = 1;
    /// Larger files are refused before they are read.
    static constexpr size_t kMaxBytes = 256u << 20;
    static constexpr size_t kMaxEventsPerFrame = 4096;
    /// About nineteen hours at 60 frames a second.
    static constexpr size_t kMaxFrames = size_t{1} << 22;
    /// Seconds; a day, so a run recorded across a laptop's sleep still plays, while the sums
    /// the game makes of real time (sound positions, a window's wait in milliseconds) stay sane.
    static constexpr float kMaxFrameTime = 86400.0f;

    static std::string Encode(const Replay& replay);
    /// The replay, or nothing with `why` saying in one line what is wrong with the text.
    /// `gameVersion` is the running game's: a replay of another version is refused.
    static std::optional<Replay> Decode(const std::string& text, const std::string& gameVersion,
                                        std::string& why);

    /// Writes the file whole or not at all, as the save store writes (WriteAtomically); false
    /// with `why`, the failing call and its error, on failure.
    static bool Write(const std::string& path, const Replay& replay, std::string& why);
    static bool Write(SaveFileSystem& fs, const std::string& path, const Replay& replay,
                      std::string& why);
    static std::optional<Replay> Read(const std::string& path, const std::string& gameVersion,
                                      std::string& why);
};

}  // namespace platform
