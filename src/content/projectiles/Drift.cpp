/*
 * Launches a pooled body along its facing whenever it is enabled, then bleeds off its speed frame
 * by frame.
 */
#include "content/projectiles/Drift.h"

#include <cmath>

#include "ship/DamagePipeline.h"

namespace soul {

using namespace platform;

void Drift::OnEnable() {
    if (body) body->SetVelocity(vec2(transform().up()) * speed);
    DamagePipeline::Rewind(gameObject());
}

void Drift::Update() {
    // Exponential decay gives the same slowdown at any frame rate: a drag of 3 leaves about 5
    // percent of the speed after a second.
    if (body && drag > 0.0f)
        body->SetVelocity(body->velocity() * std::exp(-drag * Time::deltaTime));
}

}  // namespace soul
