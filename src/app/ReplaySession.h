#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/StartingSaves.h"
#include "platform/input/ReplayFile.h"

namespace platform {
class Engine;
class InputRecorder;
class InputReplayer;
}  // namespace platform

namespace soul {

struct Options;

/// What --hash, --record and --replay add to a run: the state hasher, and the input tape
/// that records the run or plays a recorded one back.
class ReplaySession {
  public:
    explicit ReplaySession(const Options& options);
    ~ReplaySession();

    /// Reads the replay to play, if any; false with `why` when it cannot be played.
    bool Load(std::string& why);
    /// The seed and scene the run starts with: the replay's, else the command line's.
    uint64_t seed() const { return seed_; }
    std::string scene(const std::string& fallback) const;

    /// Adds the hasher and the tape to `engine`, before `scene`, the first, loads. A recording
    /// keeps the saves the run starts from; a replay puts its recorded ones in place.
    void Start(platform::Engine& engine, const std::string& scene);

    bool replaying() const { return replayer_ != nullptr; }
    /// While replaying: whether every recorded frame has run.
    bool replayFinished() const;
    /// The real seconds the next frame is to run: the recorded time while replaying.
    float nextFrameTime(float live) const;

    /// After the last frame: prints the hash, writes the recording, checks the replay.
    /// Returns the exit code, `code` unless the recording or the check failed.
    int Finish(platform::Engine& engine, int code);

  private:
    const Options& opt_;
    uint64_t seed_ = 0;
    std::optional<platform::Replay> loaded_;
    StartingSaves startingSaves_;
    platform::InputRecorder* recorder_ = nullptr;  // owned by the engine
    std::unique_ptr<platform::InputReplayer> replayer_;
};

}  // namespace soul
