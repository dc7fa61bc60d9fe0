#pragma once

#include "platform/input/InputEvent.h"
#include "platform/input/ReplayFile.h"

namespace platform {

/// Plays a recorded run's input back while it is the input's tape: each frame gets the
/// recorded events in place of whatever the window or anything else pushed.
class InputReplayer : public InputTape {
  public:
    explicit InputReplayer(Replay replay);
    ~InputReplayer() override;

    const Replay& replay() const { return replay_; }
    bool finished() const { return next_ >= replay_.frames.size(); }
    /// The real frame time of the next frame to run; only while not finished.
    float nextFrameTime() const { return replay_.frames.at(next_).dt; }

    void OnFrameInput(std::vector<InputEvent>& arrived) override;

  private:
    Replay replay_;
    size_t next_ = 0;
};

}  // namespace platform
