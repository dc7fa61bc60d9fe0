/*
 * Moves a pickup along its up direction for its first 0.4 s, then leaves it still until its
 * lifespan ends.
 */
#include "content/enemies/PlaceholderPickup.h"

namespace soul {

namespace {
constexpr float kFlight = 0.4f;
}

// A reused object must start its flight and lifespan afresh.
void PlaceholderPickup::OnEnable() {
    age_ = 0.0f;
}

void PlaceholderPickup::Update() {
    const float dt = platform::Time::deltaTime;
    age_ += dt;
    if (age_ < kFlight) {
        // Falls evenly to 0: a launch speed of 6 is down to 3 after 0.2 s.
        const float speed = launchSpeed * (1.0f - age_ / kFlight);
        transform().Translate(transform().up() * (speed * dt));
    }
    if (age_ >= lifespan) gameObject().SetActive(false);
}

}  // namespace soul
