/*
 * Defines the prefab for a tap marker: a single ring particle that grows and fades, with a
 * ParticleHelper that holds the particle system and the marker's lifespan.
 */
#include "content/ship/ShipPoolTemplates.h"

#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/SpriteFactory.h"
#include "presentation/ParticleHelper.h"

namespace soul {
namespace {

using namespace platform;

constexpr const char* kTapRing = "ship.tapRing";

void BuildTapMarker(GameObject& root) {
    // The static initialiser bakes the ring once, however many markers the pool builds.
    static const bool baked = [] {
        SpriteFactory::BakeDistance(kTapRing, vec2(-0.55f), vec2(0.55f), 96.0f, [](vec2 p) {
            // The distance is negative between radii 0.425 and 0.495, which draws a thin ring
            // inside the 0.55 half-width of the baked square.
            return std::fabs(glm::length(p) - 0.46f) - 0.035f;
        });
        return true;
    }();
    (void)baked;
    auto& helper = root.AddComponent<ParticleHelper>();
    // Slightly longer than the particle's 0.3 seconds, so the fade can finish.
    helper.lifespan = 0.4f;
    GameObject& ring = root.scene().CreateObject("Ring", &root.transform());
    auto& ps = ring.AddComponent<ParticleSystem>();
    ps.looping = false;
    // No steady emission: the one particle comes from the burst at time zero.
    ps.rateOverTime = 0.0f;
    ps.duration = 0.1f;
    ps.shape = ParticleShape::Point;
    ps.startSpeed = 0.0f;
    ps.startLifetime = 0.3f;
    // Equal to the baked square's width; the size curve takes it from 0.33 up to 1.1.
    ps.startSize = 1.1f;
    ps.startColor = vec4(0.4f, 1.0f, 0.95f, 1.0f);
    ps.colorOverLifetime = true;
    ps.colorOverLifetimeStart = vec4(1.0f);
    ps.colorOverLifetimeEnd = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    // Opens out from the touch and fades.
    ps.sizeOverLifetime = AnimationCurve({{0.0f, 0.3f, 0, 0}, {1.0f, 1.0f, 0, 0}});
    ps.spriteKey = kTapRing;
    ps.sortingOrder = 25;
    ps.bursts = {{0.0f, 1}};
    helper.particles.emplace_back(&ps);
}

}  // namespace

const Prefab& TapMarker() {
    static const Prefab prefab{"clicks", BuildTapMarker};
    return prefab;
}

}  // namespace soul
