/*
 * Replaces each frame's arrived events with the next recorded frame's, and with nothing once the
 * recording runs out.
 */
#include "platform/input/InputReplayer.h"

#include "platform/input/Input.h"

namespace platform {

InputReplayer::InputReplayer(Replay replay) : replay_(std::move(replay)) {
    Input::SetTape(this);
}

InputReplayer::~InputReplayer() {
    if (Input::tape() == this) Input::SetTape(nullptr);
}

void InputReplayer::OnFrameInput(std::vector<InputEvent>& arrived) {
    if (finished()) {
        arrived.clear();
        return;
    }
    // Advances next_, so nextFrameTime must be read before this call.
    arrived = replay_.frames[next_++].events;
}

}  // namespace platform
