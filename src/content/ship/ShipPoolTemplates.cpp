#include "content/ship/ShipPoolTemplates.h"

#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ParticleHelper.h"

namespace soul {
namespace {

using namespace platform;

constexpr const char* kTapRing = "ship.tapRing";

void BuildTapMarker(GameObject& root) {
    static const bool baked = [] {
        SpriteFactory::BakeDistance(kTapRing, vec2(-0.55f), vec2(0.55f), 96.0f, [](vec2 p) {
            return std::fabs(glm::length(p) - 0.46f) - 0.035f;
        });
        return true;
    }();
    (void)baked;
    auto& helper = root.AddComponent<ParticleHelper>();
    helper.lifespan = 0.4f;
    GameObject& ring = root.scene().CreateObject("Ring", &root.transform());
    auto& ps = ring.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.rateOverTime = 0.0f;
    ps.duration = 0.1f;
    ps.shape = ParticleShape::Point;
    ps.startSpeed = 0.0f;
    ps.startLifetime = 0.3f;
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

void BuildBullet(GameObject& root) {
    root.tag = "BULLET";
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetIsKinematic(true);
    auto& coll = root.AddComponent<CircleCollider2D>();
    coll.SetRadius(0.5f);
    coll.SetIsTrigger(true);
    GameObject& glow = root.scene().CreateObject("Glow", &root.transform());
    auto& halo = glow.AddComponent<SpriteRenderer>();
    halo.sprite = &SpriteFactory::Glow(0.7f, 2.0f);
    halo.color = vec4(1.0f, 0.45f, 0.85f, 0.6f);
    halo.additive = true;
    halo.sortingOrder = 11;
    // A capsule along +y: the bullet's flight direction.
    GameObject& core = root.scene().CreateObject("Streak", &root.transform());
    auto& streak = core.AddComponent<SpriteRenderer>();
    streak.sprite = &SpriteFactory::Stroke({{0.0f, -0.55f}, {0.0f, 0.55f}}, 0.28f, false);
    streak.color = vec4(1.0f, 0.85f, 0.95f, 1.0f);
    streak.additive = true;
    streak.sortingOrder = 12;
}

}  // namespace

const Prefab& TapMarker() {
    static const Prefab prefab{"clicks", BuildTapMarker};
    return prefab;
}

const Prefab& ShipBullet() {
    static const Prefab prefab{"bullets", BuildBullet};
    return prefab;
}

}  // namespace soul
