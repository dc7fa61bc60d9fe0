#pragma once

#include <vector>

#include "platform/core/EngineService.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace platform {

/// The frame's input: touches, mouse and keys, as game code reads them. Positions
/// are screen pixels (origin bottom-left of the game picture, see Screen).
///
/// Events from the window (or pushed by tests) are queued and applied at the
/// start of the next frame. A press and a release of the same key, button or
/// finger never land in one frame: the release waits a frame, so every tap has a
/// Began frame and an Ended frame.
///
/// Touches that begin on a UI element belong to the UI: touchCount() and
/// GetTouch() leave them out (allTouches() keeps them, flagged overUI). Mouse
/// buttons and keys are always reported raw; IsPointerOverUI tells whether the
/// mouse press went to the UI.
class Input {
  public:
    static constexpr int kMouseFingerId = 0;

    /// Touches the game sees (not owned by the UI), in the order they began.
    static int touchCount();
    static Touch GetTouch(int index);
    /// Every touch including those the UI owns.
    static const std::vector<Touch>& allTouches();
    /// Whether finger `fingerId` is on the screen and began over a UI element.
    static bool IsPointerOverUI(int fingerId = kMouseFingerId);

    /// Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static vec3 mousePosition();
    /// Wheel movement this frame, in notches: y > 0 away from the player, x > 0 to the right.
    static vec2 mouseScrollDelta();

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool anyKeyDown();

    // Event sources: the window backend, and tests. Applied at the next frame's start.
    static void PushTouchDown(int fingerId, vec2 screen);
    static void PushTouchMove(int fingerId, vec2 screen);
    static void PushTouchUp(int fingerId, vec2 screen);
    static void PushTouchCancel(int fingerId);
    /// The left button also drives finger 0.
    static void PushMouseButton(int button, bool down);
    static void PushMouseMove(vec2 screen);
    /// Wheel notches; every push before a frame adds up in that frame.
    static void PushMouseWheel(vec2 notches);
    static void PushKey(Key key, bool down);
    /// Drops held keys, buttons and fingers (focus lost): fingers end as Canceled.
    static void PushReleaseAll();

    /// The UI's claim on a finger (EventSystem).
    static void MarkOverUI(int fingerId);

    /// Applies the queued events; the Input phase calls it once a frame.
    static void BeginFrame();
    /// Forgets all state and queued events (a tape stays).
    static void Reset();

    /// The tape sees every frame's arrived events first; null for none. Not owned.
    static void SetTape(InputTape* tape);
    static InputTape* tape();
};

/// Runs Input::BeginFrame in the Input phase. Added before anything reading input.
class InputService : public EngineService {
  public:
    InputService() { Input::Reset(); }
    ~InputService() override { Input::Reset(); }
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::Input) Input::BeginFrame();
    }
};

}  // namespace platform
