#include "enemies/circSheild.h"

#include "platform/physics/Collider2D.h"

namespace soul {

using namespace platform;

void circSheild::Update() {
    // A point a frame: whole again almost at once.
    if (Time::time > healthCounter_ && health_ < kFull) health_ += 1.0f;
    opacity_ = health_ / kFull;
    if (rend) rend->color = vec4(0.6f, 0.0f, 1.0f, opacity_);
}

void circSheild::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().CompareTag("BULLET") || health_ <= 1.0f) return;
    healthCounter_ = static_cast<float>(Time::time) + kRecover;
    health_ -= 1.0f;
}

}  // namespace soul
