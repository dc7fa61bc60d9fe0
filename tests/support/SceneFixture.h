#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Core.h"

namespace soul::test {

/// A headless engine for one test: builds a scene, seeds the generator and
/// steps frames by hand at a fixed real frame time. No sleeps, no wall clock.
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

    float frameTime() const { return frameTime_; }
    void setFrameTime(float t) { frameTime_ = t; }

private:
    std::unique_ptr<platform::Engine> engine_;
    float frameTime_;
};

}  // namespace soul::test
