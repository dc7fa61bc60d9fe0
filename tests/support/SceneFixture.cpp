/*
 * Drives a headless engine by hand for tests. The constructor seeds the random generator and
 * installs the backend, Build registers and loads a scene, and the input helpers queue events that
 * take effect as frames are run.
 */
#include "support/SceneFixture.h"

#include <cmath>

#include "platform/backend/headless/HeadlessBackend.h"

namespace soul::test {

SceneFixture::SceneFixture(uint64_t seed, float frameTime)
    : engine_(std::make_unique<platform::Engine>()), frameTime_(frameTime) {
    platform::Random::InitState(seed);
    platform::HeadlessBackend::Install(*engine_);
}

SceneFixture::~SceneFixture() = default;

platform::Scene& SceneFixture::Build(std::function<void(platform::Scene&)> builder,
                                     const std::string& name) {
    engine_->RegisterScene(name, std::move(builder));
    engine_->LoadSceneNow(name);
    return engine_->activeScene();
}

platform::GameObject& SceneFixture::Create(const std::string& name) {
    return platform::CreateGameObject(name);
}

void SceneFixture::Step(float seconds) {
    // Rounds to the nearest whole frame, so float error in the division can't drop one: 0.5 s at
    // 1/60 gives 30.
    const int n = static_cast<int>(std::lround(seconds / frameTime_));
    Frames(n);
}

void SceneFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(frameTime_);
}

void SceneFixture::Frame(float realDelta) {
    engine_->RunFrame(realDelta);
}

void SceneFixture::PressKey(platform::Key key) {
    KeyDown(key);
    KeyUp(key);
}

void SceneFixture::Tap(platform::vec2 pos, int fingerId) {
    TouchDown(fingerId, pos);
    TouchUp(fingerId, pos);
    Frames(2);
}

void SceneFixture::Click(platform::vec2 pos) {
    // The button events carry no position, so the move has to be queued first.
    platform::Input::PushMouseMove(pos);
    platform::Input::PushMouseButton(0, true);
    platform::Input::PushMouseButton(0, false);
    Frames(2);
}

}  // namespace soul::test
