/*
 * Builds three power-up prefabs and a spawner that holds them. The prefabs differ only in name,
 * kind and colour; Build turns kind and colour into a trigger circle, a PowerUpEffect that acts on
 * touch, and three layered sprites. AddPowerUpSpawner then gives a scene a spawner with copies of
 * the prefabs and the time limits.
 */
#include "content/pickups/PowerUpTemplates.h"

#include <algorithm>
#include <cmath>

#include "content/pickups/PowerUpEffect.h"
#include "economy/PowerUpSpawner.h"
#include "economy/Powerup.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/SimpleRotator.h"

namespace soul {
namespace {

using namespace platform;
using Kind = PowerUpEffect::Kind;

/// Real seconds between power-ups: often enough to matter, rare enough to chase.
constexpr int kMinTime = 9;
constexpr int kMaxTime = 15;

// Distance from `p` to the segment itself, not to the endless line through it; `a` and `b` must
// differ, or the division is by zero.
float Segment(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t);
}

// Picks the icon for a kind, centred on the origin and small enough to sit inside the frame: the
// cross reaches 0.22 + 0.07 = 0.29, while the hexagon is made with a radius of 0.55.
const Sprite& Glyph(Kind kind) {
    switch (kind) {
        case Kind::health:
            return SpriteFactory::BakeDistance(
                "powerup.health", vec2(-0.4f), vec2(0.4f), 128.0f, [](vec2 p) {
                    return std::min(Segment(p, {0, -0.22f}, {0, 0.22f}),
                                    Segment(p, {-0.22f, 0}, {0.22f, 0})) -
                           0.07f;
                });
        case Kind::ammo:
            return SpriteFactory::BakeDistance(
                "powerup.ammo", vec2(-0.4f), vec2(0.4f), 128.0f, [](vec2 p) {
                    float d = 1e9f;
                    for (float x : {-0.17f, 0.0f, 0.17f}) {
                        // Bodies of radius 0.055 set 0.17 apart leave gaps of 0.06, so the three
                        // rounds do not merge.
                        d = std::min(d, Segment(p, {x, -0.2f}, {x, 0.08f}) - 0.055f);
                        d = std::min(d, Segment(p, {x, 0.08f}, {x, 0.2f}) - 0.025f);
                    }
                    return d;
                });
        case Kind::shield:
            // A shield's outline: flat top, pointed foot.
            return SpriteFactory::Stroke(
                {{-0.2f, 0.2f}, {0.2f, 0.2f}, {0.2f, 0.0f}, {0.0f, -0.25f}, {-0.2f, 0.0f}}, 0.07f,
                true, 128.0f);
    }
    // Reached only by a value outside the enum, since each named kind returns above.
    return SpriteFactory::White();
}

void Build(GameObject& root, Kind kind, vec4 colour) {
    auto& zone = root.AddComponent<CircleCollider2D>();
    // A trigger reports the touch without pushing the ship, and PowerUpEffect acts in its trigger
    // callback.
    zone.SetIsTrigger(true);
    zone.SetRadius(0.6f);
    root.AddComponent<Powerup>();
    root.AddComponent<PowerUpEffect>().kind = kind;

    GameObject& halo = root.scene().CreateObject("Halo", &root.transform());
    auto& glow = halo.AddComponent<SpriteRenderer>();
    glow.sprite = &SpriteFactory::Glow(0.9f, 2.5f);
    // Keeps the hue but lowers alpha to 0.35, so the halo stays a faint backdrop; the sorting
    // orders 6, 7 and 8 put it under the frame and the icon.
    glow.color = vec4(vec3(colour), 0.35f);
    glow.additive = true;
    glow.sortingOrder = 6;

    // The hexagon turns on a child of its own, so the icon on the root stays still.
    GameObject& frame = root.scene().CreateObject("Frame", &root.transform());
    frame.AddComponent<SimpleRotator>().Speed = 40.0f;
    frame.GetComponent<SimpleRotator>()->RotateAbout = vec3(0.0f, 0.0f, 1.0f);
    auto& hex = frame.AddComponent<SpriteRenderer>();
    hex.sprite = &SpriteFactory::RegularPolygonOutline(6, 0.55f, 0.06f);
    hex.color = colour;
    hex.additive = true;
    hex.sortingOrder = 7;

    auto& icon = root.AddComponent<SpriteRenderer>();
    icon.sprite = &Glyph(kind);
    // Moves the tint 35 percent toward white so the icon stands out from its frame: for health,
    // red goes from 0.3 to 0.3 * 0.65 + 0.35 = 0.545.
    icon.color = glm::mix(colour, vec4(1.0f), 0.35f);
    icon.additive = true;
    icon.sortingOrder = 8;
}

}  // namespace

const Prefab& HealthPowerUp() {
    static const Prefab prefab{"powerup health", [](GameObject& root) {
                                   Build(root, Kind::health, vec4(0.3f, 1.0f, 0.45f, 1.0f));
                               }};
    return prefab;
}

const Prefab& AmmoPowerUp() {
    static const Prefab prefab{"powerup ammo", [](GameObject& root) {
                                   Build(root, Kind::ammo, vec4(1.0f, 0.55f, 0.15f, 1.0f));
                               }};
    return prefab;
}

const Prefab& ShieldPowerUp() {
    static const Prefab prefab{"powerup shield", [](GameObject& root) {
                                   Build(root, Kind::shield, vec4(0.45f, 0.8f, 1.0f, 1.0f));
                               }};
    return prefab;
}

// Returns copies of the prefabs, so changing a spawner's list leaves the shared statics as they
// are.
std::vector<Prefab> ShippedPowerUps() {
    return {HealthPowerUp(), AmmoPowerUp(), ShieldPowerUp()};
}

PowerUpSpawner& AddPowerUpSpawner(Scene& scene) {
    auto& spawner = scene.CreateObject("PowerUpSpawner").AddComponent<PowerUpSpawner>();
    spawner.powerUps = ShippedPowerUps();
    spawner.minTime = kMinTime;
    spawner.maxTime = kMaxTime;
    return spawner;
}

}  // namespace soul
