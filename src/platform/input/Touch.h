#pragma once

#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame. Positions are screen pixels (origin
/// bottom-left of the game picture, see Screen).
struct Touch {
    /// Stable while the finger is down. The mouse is finger 0 (Input::kMouseFingerId);
    /// real fingers take the smallest free id from 1.
    int fingerId = 0;
    vec2 position{0.0f};
    /// Movement since last frame, in pixels.
    vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    /// Began on a UI element: the UI owns it, and the game's touch list leaves it out.
    bool overUI = false;
};

}  // namespace platform
