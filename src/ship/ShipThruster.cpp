/*
 * Each frame sets the exhaust's direction and emission rate from the body's velocity.
 */
#include "ship/ShipThruster.h"

#include <algorithm>

namespace soul {

using namespace platform;

void ShipThruster::LateUpdate() {
    if (!body || !exhaust) return;
    const vec2 v = body->velocity();
    const float speed = glm::length(v);
    if (speed < idleSpeed) {
        // Idling, the exhaust leaves the ship's tail.
        transform().SetLocalRotation(QuatZ(180.0f));
        exhaust->rateOverTime = idleRate;
        return;
    }
    transform().SetUp(-v / speed);
    // With the defaults, speed 5 gives 50 particles per second, and 14 or more gives the capped
    // 140.
    exhaust->rateOverTime = std::min(maxRate, speed * ratePerSpeed);
}

}  // namespace soul
