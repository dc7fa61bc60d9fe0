#include "content/enemies/HitFlash.h"

#include <algorithm>

namespace soul {

using namespace platform;

void HitFlash::Start() {
    if (rend) rest_ = rend->color;
}

void HitFlash::CallOnHit(float) {
    left_ = length;
    if (ping) {
        ping->pitch = Random::Range(0.9f, 1.15f);
        ping->Play();
    }
}

void HitFlash::Update() {
    if (!rend || left_ <= 0.0f) return;
    left_ = std::max(0.0f, left_ - Time::deltaTime);
    const float heat = left_ / length;
    rend->color = glm::mix(rest_, vec4(1.0f), heat);
}

void HitFlash::Messages(MessageTable& t) {
    t.on("CallOnHit", &HitFlash::CallOnHit);
}

}  // namespace soul
