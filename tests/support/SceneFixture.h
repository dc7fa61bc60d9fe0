#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/input/Input.h"

namespace soul::test {

/// A headless engine for one test: builds a scene, seeds the generator and
/// steps frames by hand at a fixed real frame time. No sleeps, no wall clock.
/// The headless backend is installed (a 1280x720 screen, input, renderer, UI
/// events); pushed input lands at the start of the next frame.
class SceneFixture {
  public:
    explicit SceneFixture(uint64_t seed = 1, float frameTime = 1.0f / 60.0f);
    ~SceneFixture();

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return engine_->activeScene(); }

    /// Registers `builder` as scene `name` and loads it now.
    platform::Scene& Build(std::function<void(platform::Scene&)> builder,
                           const std::string& name = "Test");
    /// An object in the active scene, outside any builder (wakes at once).
    platform::GameObject& Create(const std::string& name = "object");

    /// Runs frames of the fixed frame time until `seconds` of real time have passed.
    void Step(float seconds);
    void Frames(int n);
    /// One frame with its own real time (a stall, say); game time is this x timeScale.
    void Frame(float realDelta);

    // Input for the next frame, in screen pixels (origin bottom-left).
    void TouchDown(int fingerId, platform::vec2 pos) {
        platform::Input::PushTouchDown(fingerId, pos);
    }
    void TouchMove(int fingerId, platform::vec2 pos) {
        platform::Input::PushTouchMove(fingerId, pos);
    }
    void TouchUp(int fingerId, platform::vec2 pos) { platform::Input::PushTouchUp(fingerId, pos); }
    void TouchCancel(int fingerId) { platform::Input::PushTouchCancel(fingerId); }
    void KeyDown(platform::Key key) { platform::Input::PushKey(key, true); }
    void KeyUp(platform::Key key) { platform::Input::PushKey(key, false); }
    /// Down now, up a frame later: GetKeyDown on the next frame, GetKeyUp on the one after.
    void PressKey(platform::Key key);
    /// A finger tap at `pos`, run through two frames (Began, then Ended).
    void Tap(platform::vec2 pos, int fingerId = 1);
    /// A left mouse click at `pos`, run through two frames.
    void Click(platform::vec2 pos);

    float frameTime() const { return frameTime_; }
    void setFrameTime(float t) { frameTime_ = t; }

  private:
    std::unique_ptr<platform::Engine> engine_;
    float frameTime_;
};

}  // namespace soul::test
