#include "content/scenes/SandboxScene.h"

#include <cmath>

#include "platform/core/Core.h"

namespace soul {
namespace {

using namespace platform;

class FigureEight : public Component {
public:
    float speed = 0.6f;
    float radius = 6.0f;
    void Update() override {
        phase_ += Time::deltaTime * speed;
        transform().SetPosition(vec3(radius * std::sin(phase_), radius * std::sin(2 * phase_) / 2, 0));
    }

private:
    float phase_ = 0.0f;
};

class Spinner : public Component {
public:
    float degreesPerSecond = 90.0f;
    void Start() override { StartRoutine(Pulse()); }
    void Update() override { transform().RotateZ(degreesPerSecond * Time::deltaTime); }

private:
    Routine Pulse() {
        for (;;) {
            co_await WaitForSeconds(0.5f);
            transform().SetLocalScale(vec3(transform().localScale().x > 1.0f ? 1.0f : 1.2f));
        }
    }
};

}  // namespace

void BuildSandboxScene(Scene& scene) {
    GameObject& marker = scene.CreateObject("Marker");
    marker.AddComponent<FigureEight>();
    GameObject& hub = scene.CreateObject("Satellites");
    hub.AddComponent<Spinner>().degreesPerSecond = 30.0f;
    for (int i = 0; i < 8; ++i) {
        GameObject& s = scene.CreateObject("Satellite" + std::to_string(i), &hub.transform());
        s.transform().SetLocalPosition(vec3(3.0f * std::cos(i * 0.785f), 3.0f * std::sin(i * 0.785f), 0));
        s.AddComponent<Spinner>().degreesPerSecond = 180.0f;
    }
}

}  // namespace soul
