#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Key.h"

namespace platform {

/// One raw input event as the window or a test pushed it, before the frame applies it.
struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Button,
        MouseMove,
        MouseWheel,
        KeyEvent,
        ReleaseAll
    };
    Type type = Type::KeyEvent;
    int id = 0;  // finger, button
    vec2 pos{0.0f};
    Key key = Key::None;
    bool down = false;

    bool operator==(const InputEvent&) const = default;
};

/// Sees each frame's newly arrived events before they are applied, and may replace them:
/// a recorder copies them, a replayer puts its own in their place.
class InputTape {
  public:
    virtual ~InputTape() = default;
    virtual void OnFrameInput(std::vector<InputEvent>& arrived) = 0;
};

}  // namespace platform
