#include "content/pickups/PickupTemplates.h"

#include <algorithm>
#include <cmath>

#include "content/pickups/KeepUpright.h"
#include "content/pickups/PickupLayers.h"
#include "economy/AmmoDrop.h"
#include "economy/CoinScript.h"
#include "economy/HealthDrop.h"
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

/// Game seconds a pickup lies before it blinks out: long enough to finish a fight and then
/// fly over and take it.
constexpr float kLifeTime = 12.0f;
/// Drops pop out and settle within a few units instead of flying into the walls: the
/// hardest launch (49 units/s) stops after 49 / kDrag units, inside a narrow arena's middle.
constexpr float kDrag = 20.0f;
// Light enough that a hundred coins striking the ship do not shove it.
constexpr float kMass = 1e-4f;
constexpr vec4 kAmmoColour{1.0f, 0.55f, 0.15f, 1.0f};
constexpr vec4 kHealthColour{0.3f, 1.0f, 0.45f, 1.0f};

// Distance from `p` to the segment from `a` to `b`. The projection is clamped to 0..1 so that
// points past an end measure to that end; `a` and `b` must differ, or the division is by zero.
// Subtracting a radius from the result makes a capsule.
float Segment(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t);
}

/// A white picture: the shape at full strength over a soft halo that fades by `glowReach`.
vec4 Neon(float distance, float glowReach) {
    // Half strength on the outline, full from about 0.01 inside it and nothing from about 0.01
    // outside, which smooths the edge.
    const float core = std::clamp(0.5f - distance * 48.0f, 0.0f, 1.0f);
    // Starts near 0.3 just outside the outline and falls with the square: at half of `glowReach`
    // it is 0.3 * 0.25 = 0.075.
    const float halo =
        distance > 0.0f ? std::pow(std::max(0.0f, 1.0f - distance / glowReach), 2.0f) * 0.3f : 0.0f;
    return vec4(1.0f, 1.0f, 1.0f, std::max(core, halo));
}

const Sprite& CoinSprite() {
    return SpriteFactory::Bake("pickup.coin", vec2(-1.2f), vec2(1.2f), 96.0f, [](vec2 p) {
        const float r = glm::length(p);
        // A band from radius 0.44 to 0.66; between it and the disc of radius 0.2 only the halo
        // shows.
        const float ring = std::fabs(r - 0.55f) - 0.11f;
        const float core = r - 0.2f;
        return Neon(std::min(ring, core), 0.6f);
    });
}

const Sprite& AmmoSprite() {
    return SpriteFactory::Bake("pickup.ammo", vec2(-0.6f), vec2(0.6f), 128.0f, [](vec2 p) {
        float d = 1e9f;
        for (float x : {-0.12f, 0.0f, 0.12f}) {
            // A round: a capsule body with a pointed tip.
            d = std::min(d, Segment(p, {x, -0.17f}, {x, 0.06f}) - 0.04f);
            d = std::min(d, Segment(p, {x, 0.06f}, {x, 0.16f}) - 0.015f);
        }
        // In a rounded case, so the rounds read as one pickup.
        const vec2 q = glm::abs(p) - vec2(0.22f, 0.24f);
        // Signed distance to a rectangle: the first term measures outside it, the second is
        // negative inside. Taking 0.08 off rounds the corners, and the absolute value keeps just
        // the outline. At p = (0.3, 0), q is (0.08, -0.24) and box is 0.08, so the point lies in
        // the middle of the line.
        const float box = glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
        d = std::min(d, std::fabs(box - 0.08f) - 0.025f);
        return Neon(d, 0.28f);
    });
}

const Sprite& HealthSprite() {
    return SpriteFactory::Bake("pickup.health", vec2(-0.6f), vec2(0.6f), 128.0f, [](vec2 p) {
        const float cross =
            std::min(Segment(p, {0, -0.15f}, {0, 0.15f}), Segment(p, {-0.15f, 0}, {0.15f, 0})) -
            0.05f;
        const float ring = std::fabs(glm::length(p) - 0.3f) - 0.025f;
        return Neon(std::min(cross, ring), 0.28f);
    });
}

/// The body, the contact circle and the magnet zone every pickup shares.
template <class Kind>
Kind& BuildPickup(GameObject& root, float contactRadius) {
    // Must come before SetLayer, so the layers have their names and collision rules when the
    // object joins one.
    UsePickupLayers();
    root.SetLayer(PickupLayer());
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetFreezeRotation(true);
    body.SetDrag(kDrag);
    body.SetMass(kMass);
    root.AddComponent<CircleCollider2D>().SetRadius(contactRadius);
    // The magnet gets its own child because a layer belongs to a whole object: the zone must meet
    // only the ship, while the body also meets the walls.
    GameObject& zone = root.scene().CreateObject("Magnet", &root.transform());
    zone.SetLayer(MagnetLayer());
    auto& magnet = zone.AddComponent<CircleCollider2D>();
    magnet.SetIsTrigger(true);
    magnet.SetRadius(1.5f);
    auto& pickup = root.AddComponent<Kind>();
    pickup.myRB = &body;
    pickup.magnet = &magnet;
    pickup.lifeTime = kLifeTime;
    return pickup;
}

SpriteRenderer& Picture(GameObject& obj, const Sprite& sprite, vec4 colour) {
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.sprite = &sprite;
    sr.color = colour;
    sr.additive = true;
    sr.sortingOrder = 8;
    return sr;
}

/// An icon that stays upright on a child, as the pickup turns toward the ship.
SpriteRenderer& Icon(GameObject& root, const Sprite& sprite, vec4 colour) {
    GameObject& child = root.scene().CreateObject("Icon", &root.transform());
    child.AddComponent<KeepUpright>();
    return Picture(child, sprite, colour);
}

void BuildCoin(GameObject& root) {
    auto& coin = BuildPickup<CoinScript>(root, 0.6f);
    // Sits on the root rather than on an upright child, because a round picture looks the same at
    // every angle.
    coin.mySR = &Picture(root, CoinSprite(), coin.penny);
    root.transform().SetLocalScale(vec3(0.3f, 0.3f, 1.0f));
}

void BuildAmmo(GameObject& root) {
    auto& ammo = BuildPickup<AmmoDrop>(root, 0.28f);
    ammo.mySR = &Icon(root, AmmoSprite(), kAmmoColour);
}

void BuildHealth(GameObject& root) {
    auto& health = BuildPickup<HealthDrop>(root, 0.3f);
    health.mySR = &Icon(root, HealthSprite(), kHealthColour);
}

// Ten sparks at time zero and no steady emission. The longest spark lives 0.35 seconds, within the
// helper's lifespan of 0.5.
void BuildSparkle(GameObject& root) {
    // The points reach 0.06 / 0.25 = 0.24 along the axes, but a diagonal leaves the shape at
    // (0.048, 0.048), which pinches the sides in.
    SpriteFactory::BakeDistance("pickup.spark", vec2(-0.3f), vec2(0.3f), 64.0f, [](vec2 p) {
        // A four-pointed star.
        return std::min(std::fabs(p.x) * 4.0f + std::fabs(p.y),
                        std::fabs(p.y) * 4.0f + std::fabs(p.x)) *
                   0.25f -
               0.06f;
    });
    auto& helper = root.AddComponent<ParticleHelper>();
    helper.lifespan = 0.5f;
    GameObject& child = root.scene().CreateObject("Sparks", &root.transform());
    auto& ps = child.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.playOnAwake = true;
    ps.rateOverTime = 0.0f;
    ps.duration = 0.1f;
    ps.shape = ParticleShape::Circle;
    ps.shapeRadius = 0.15f;
    ps.startLifetime = {0.15f, 0.35f};
    ps.startSpeed = {2.0f, 6.0f};
    ps.startSize = {0.3f, 0.6f};
    // The star repeats every quarter turn, so 0 to 90 degrees covers all its orientations.
    ps.startRotation = {0.0f, 90.0f};
    ps.spriteKey = "pickup.spark";
    ps.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    ps.colorOverLifetime = true;
    ps.colorOverLifetimeStart = vec4(1.0f);
    ps.colorOverLifetimeEnd = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps.bursts = {{0.0f, 10}};
    ps.sortingOrder = 21;
    helper.particles.emplace_back(&ps);
}

}  // namespace

const Prefab& CoinPickup() {
    static const Prefab prefab{"coins", BuildCoin};
    return prefab;
}

const Prefab& AmmoPickup() {
    static const Prefab prefab{"ammo", BuildAmmo};
    return prefab;
}

const Prefab& HealthPickup() {
    static const Prefab prefab{"health", BuildHealth};
    return prefab;
}

const Prefab& SparkleEffect() {
    static const Prefab prefab{"sparkle", BuildSparkle};
    return prefab;
}

}  // namespace soul
