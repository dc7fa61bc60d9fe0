#include "content/enemies/AcidWarning.h"

#include <algorithm>
#include <cmath>

#include "ship/DamagePipeline.h"

namespace soul {

using namespace platform;

void AcidWarning::LateUpdate() {
    if (!shooter) return;
    const float timer = shooter->acidTimer();
    const bool spat = timer < lastTimer_;
    lastTimer_ = timer;
    if (turret) {
        const vec2 at(turret->position());
        const vec2 toShip = DamagePipeline::ShipPosition(at) - at;
        if (glm::length(toShip) > 1e-4f)
            turret->SetRotation(QuatZ(std::atan2(toShip.y, toShip.x) * 57.29578f - 90.0f));
    }
    const float left = shooter->fireRate - timer;
    const float before = warning_;
    warning_ = std::clamp(1.0f - left / warnSeconds, 0.0f, 1.0f);
    const float swell = 1.0f + 0.45f * warning_;
    if (nozzle) nozzle->SetLocalScale(vec3(swell, swell, 1.0f));
    if (glow) glow->color.a = 0.15f + 0.85f * warning_;
    if (before == 0.0f && warning_ > 0.0f && gurgle) gurgle->Play();
    if (spat && spit) spit->Play();
}

}  // namespace soul
