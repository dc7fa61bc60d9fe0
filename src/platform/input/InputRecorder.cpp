/*
 * Appends each frame's time and arrived events to a Replay while installed as the input tape, and
 * writes a requested copy at the next frame boundary or at quit.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StateHasher.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace platform {

InputRecorder::InputRecorder(Replay start) : replay_(std::move(start)) {
    replay_.frames.clear();
    Input::SetTape(this);
}

InputRecorder::~InputRecorder() {
    // Another tape may have been installed since; that one must stay.
    if (Input::tape() == this) Input::SetTape(nullptr);
}

InputRecorder* InputRecorder::active() {
    return dynamic_cast<InputRecorder*>(Input::tape());
}

void InputRecorder::OnFrameInput(std::vector<InputEvent>& arrived) {
    // Comes before the push, so the file's last frame is the one the hash describes.
    WritePending();
    replay_.frames.push_back(ReplayFrame{Time::unscaledDeltaTime, arrived});
}

void InputRecorder::OnApplicationQuit() {
    WritePending();
}

// A second request before the write replaces the first path.
void InputRecorder::KeepCopy(std::string path) {
    pendingPath_ = std::move(path);
}

Replay InputRecorder::Take(uint64_t hash) const {
    Replay r = replay_;
    r.hash = hash;
    return r;
}

void InputRecorder::WritePending() {
    if (pendingPath_.empty()) return;
    const StateHasher* hasher = Engine::Get().FindService<StateHasher>();
    const uint64_t hash = hasher ? hasher->Hash(Engine::Get()) : 0;
    std::string why;
    if (!ReplayFile::Write(pendingPath_, Take(hash), why))
        Debug::LogWarning("the replay '" + pendingPath_ + "' could not be kept: " + why);
    // Cleared after a failure too, so a failed write is not retried.
    pendingPath_.clear();
}

}  // namespace platform
