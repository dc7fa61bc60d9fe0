#pragma once

#include <string>

#include "platform/core/EngineService.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ReplayFile.h"

namespace platform {

/// Records every frame's input and frame time while it is the input's tape. A copy of the
/// run so far can be kept at any moment (a high score): it is written at the start of the
/// next frame, so its hash is the state after a whole frame, as a replay ends.
class InputRecorder : public EngineService, public InputTape {
  public:
    /// `start` carries the version, scene, seed and settings; its frames are ignored.
    explicit InputRecorder(Replay start);
    ~InputRecorder() override;

    /// The recorder taping the input now, or null.
    static InputRecorder* active();

    void OnFrameInput(std::vector<InputEvent>& arrived) override;
    void OnApplicationQuit() override;

    /// Writes the run so far to `path` before the next frame (or at quit).
    void KeepCopy(std::string path);
    /// The run so far, ending with `hash`.
    Replay Take(uint64_t hash) const;

  private:
    void WritePending();

    Replay replay_;
    std::string pendingPath_;
};

}  // namespace platform
