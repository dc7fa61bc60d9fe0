#include "content/pools/EffectTemplates.h"

#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/SpriteFactory.h"
#include "presentation/ParticleHelper.h"

namespace soul {
namespace {

using namespace platform;

constexpr const char* kRing = "fx.ring";
constexpr const char* kDrop = "fx.drop";

/// Sprites the effects draw their particles with; baked once.
void BakeEffectSprites() {
    // The static's initialiser runs on the first call only, so later builds skip the baking.
    static const bool baked = [] {
        SpriteFactory::BakeDistance(kRing, vec2(-0.55f), vec2(0.55f), 96.0f, [](vec2 p) {
            // A ring between radii 0.41 and 0.49, which leaves a margin inside the picture's
            // border at 0.55.
            return std::fabs(glm::length(p) - 0.45f) - 0.04f;
        });
        SpriteFactory::BakeDistance(kDrop, vec2(-0.3f), vec2(0.3f), 64.0f,
                                    [](vec2 p) { return glm::length(p) - 0.25f; });
        return true;
    }();
    (void)baked;
}

AnimationCurve Shrink() {
    return AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
}
// Grows from 0.2 at birth to `to` at the end of life. The flat tangents at both keys make the
// growth start and end gently.
AnimationCurve Swell(float to) {
    return AnimationCurve({{0.0f, 0.2f, 0, 0}, {1.0f, to, 0, 0}});
}

/// A one-shot system on a child of `root`, listed on its helper.
ParticleSystem& OneShot(GameObject& root, const char* name) {
    GameObject& child = root.scene().CreateObject(name, &root.transform());
    auto& ps = child.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.playOnAwake = true;
    // With no steady rate, particles come only from the bursts a builder sets; BuildSpurt is the
    // exception and raises the rate again.
    ps.rateOverTime = 0.0f;
    ps.duration = 0.1f;
    ps.simulationSpace = ParticleSimulationSpace::Local;
    ps.colorOverLifetime = true;
    ps.colorOverLifetimeStart = vec4(1.0f);
    ps.colorOverLifetimeEnd = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps.sortingOrder = 20;
    // Needs the ParticleHelper already on the root, so Helper must run before the first OneShot or
    // Pulse; otherwise this pointer is null.
    root.GetComponent<ParticleHelper>()->particles.emplace_back(&ps);
    return ps;
}

/// A still, swelling flash or shock ring: `count` particles at the centre at once.
ParticleSystem& Pulse(GameObject& root, const char* name, float lifetime, float size, int count,
                      const char* spriteKey = nullptr) {
    ParticleSystem& ps = OneShot(root, name);
    // A point shape and zero speed hold the particles on the centre, so only the swelling and the
    // fade are seen.
    ps.shape = ParticleShape::Point;
    ps.startLifetime = lifetime;
    ps.startSpeed = 0.0f;
    ps.startSize = size;
    if (spriteKey) ps.spriteKey = spriteKey;
    ps.sizeOverLifetime = Swell(1.0f);
    ps.bursts = {{0.0f, count}};
    return ps;
}

ParticleHelper& Helper(GameObject& root, float lifespan) {
    auto& helper = root.AddComponent<ParticleHelper>();
    helper.lifespan = lifespan;
    return helper;
}

void BuildBurst(GameObject& root) {
    BakeEffectSprites();
    Helper(root, 0.8f);
    ParticleSystem& sparks = OneShot(root, "Sparks");
    sparks.shape = ParticleShape::Cone;
    sparks.shapeRadius = 0.35f;
    sparks.shapeAngle = 45.0f;
    sparks.startLifetime = {0.25f, 0.55f};
    sparks.startSpeed = {6.0f, 16.0f};
    sparks.startSize = {0.25f, 0.5f};
    sparks.sizeOverLifetime = Shrink();
    sparks.bursts = {{0.0f, 36}};
    Pulse(root, "Flash", 0.18f, 2.6f, 1);
}

// Sets no start colour, which leaves the hue to the caller's tint, unlike the fixed fire colours
// in BuildBoom.
void BuildExplosion(GameObject& root) {
    BakeEffectSprites();
    Helper(root, 1.2f);
    Pulse(root, "Flash", 0.2f, 6.0f, 2);
    ParticleSystem& sparks = OneShot(root, "Sparks");
    sparks.shape = ParticleShape::Circle;
    sparks.shapeRadius = 0.5f;
    sparks.startLifetime = {0.35f, 0.8f};
    sparks.startSpeed = {5.0f, 16.0f};
    sparks.startSize = {0.6f, 1.3f};
    sparks.sizeOverLifetime = Shrink();
    sparks.bursts = {{0.0f, 40}};
    // Outlasts the flash, 0.45 seconds against 0.2, and swells to 11 against 6, so the ring is
    // seen spreading out past it.
    Pulse(root, "Ring", 0.45f, 11.0f, 1, kRing);
    ParticleSystem& smoke = OneShot(root, "Embers");
    smoke.shape = ParticleShape::Circle;
    smoke.shapeRadius = 1.5f;
    smoke.startLifetime = {0.6f, 1.1f};
    smoke.startSpeed = {0.5f, 3.0f};
    smoke.startSize = {1.2f, 2.4f};
    // Starts at half strength, so the large, slow embers stay fainter than the sparks.
    smoke.colorOverLifetimeStart = vec4(1.0f, 1.0f, 1.0f, 0.5f);
    smoke.bursts = {{0.0f, 12}};
}

void BuildBoom(GameObject& root) {
    BakeEffectSprites();
    Helper(root, 1.6f);
    ParticleSystem& flash = Pulse(root, "Flash", 0.3f, 9.0f, 2);
    flash.startColor = vec4(1.0f, 0.95f, 0.8f, 1.0f);
    ParticleSystem& shock = Pulse(root, "Shock", 0.6f, 16.0f, 1, kRing);
    shock.startColor = vec4(1.0f, 0.85f, 0.5f, 1.0f);
    ParticleSystem& fire = OneShot(root, "Fire");
    fire.shape = ParticleShape::Circle;
    fire.shapeRadius = 1.0f;
    fire.startLifetime = {0.5f, 1.2f};
    fire.startSpeed = {2.0f, 9.0f};
    fire.startSize = {1.5f, 3.0f};
    fire.startColor = vec4(1.0f, 0.55f, 0.15f, 1.0f);
    // Fades to a transparent red instead of OneShot's transparent white, so the flames redden as
    // they die.
    fire.colorOverLifetimeEnd = vec4(0.8f, 0.2f, 0.1f, 0.0f);
    fire.bursts = {{0.0f, 30}};
    ParticleSystem& debris = OneShot(root, "Debris");
    debris.shape = ParticleShape::Circle;
    debris.shapeRadius = 0.5f;
    debris.startLifetime = {0.5f, 1.0f};
    debris.startSpeed = {10.0f, 26.0f};
    debris.startSize = {0.6f, 1.2f};
    debris.startColor = vec4(1.0f, 0.9f, 0.6f, 1.0f);
    debris.sizeOverLifetime = Shrink();
    debris.bursts = {{0.0f, 50}};
}

void BuildSpurt(GameObject& root) {
    BakeEffectSprites();
    Helper(root, 0.9f);
    ParticleSystem& jet = OneShot(root, "Jet");
    jet.shape = ParticleShape::Cone;
    jet.shapeRadius = 0.1f;
    jet.shapeAngle = 10.0f;
    jet.duration = 0.3f;
    // Unlike the other systems this one streams: 200 a second over 0.3 seconds gives about 60
    // droplets, and the burst adds 10. A droplet born at 0.3 that lives 0.6 ends at 0.9, exactly
    // the helper's lifespan.
    jet.rateOverTime = 200.0f;
    jet.startLifetime = {0.3f, 0.6f};
    jet.startSpeed = {8.0f, 18.0f};
    jet.startSize = {0.25f, 0.6f};
    jet.startColor = vec4(0.4f, 1.0f, 0.35f, 1.0f);
    jet.spriteKey = kDrop;
    jet.sizeOverLifetime = Shrink();
    jet.bursts = {{0.0f, 10}};
}

/// A weak point's hit: a hot flash and a tight jet of sparks toward the ship (+y).
void BuildCoreHit(GameObject& root) {
    BakeEffectSprites();
    Helper(root, 0.6f);
    ParticleSystem& flash = Pulse(root, "Flash", 0.14f, 2.4f, 1);
    flash.startColor = vec4(1.0f, 0.9f, 0.6f, 1.0f);
    ParticleSystem& jet = OneShot(root, "Sparks");
    jet.shape = ParticleShape::Cone;
    jet.shapeRadius = 0.1f;
    jet.shapeAngle = 25.0f;
    jet.startLifetime = {0.2f, 0.45f};
    jet.startSpeed = {6.0f, 14.0f};
    jet.startSize = {0.3f, 0.6f};
    jet.startColor = vec4(1.0f, 0.6f, 0.2f, 1.0f);
    jet.sizeOverLifetime = Shrink();
    jet.bursts = {{0.0f, 18}};
    ParticleSystem& ring = Pulse(root, "Ring", 0.25f, 3.0f, 1, kRing);
    ring.startColor = vec4(1.0f, 0.75f, 0.3f, 0.9f);
}

/// A counted hit on a boss gone red: the same burst as a core hit, in its red.
void BuildRedHit(GameObject& root) {
    BuildCoreHit(root);
    for (ParticleSystem* ps : root.GetComponentsInChildren<ParticleSystem>(true))
        ps->startColor = vec4(1.0f, 0.2f + 0.2f * ps->startColor.g, 0.15f, ps->startColor.a);
}

/// A shot glancing off armour: a few cold white sparks and no flash.
void BuildArmourSpark(GameObject& root) {
    BakeEffectSprites();
    Helper(root, 0.4f);
    ParticleSystem& sparks = OneShot(root, "Sparks");
    sparks.shape = ParticleShape::Cone;
    sparks.shapeRadius = 0.05f;
    sparks.shapeAngle = 60.0f;
    sparks.startLifetime = {0.1f, 0.3f};
    sparks.startSpeed = {4.0f, 10.0f};
    sparks.startSize = {0.15f, 0.3f};
    sparks.startColor = vec4(0.85f, 0.9f, 1.0f, 1.0f);
    sparks.sizeOverLifetime = Shrink();
    sparks.bursts = {{0.0f, 8}};
}

}  // namespace

const Prefab& CoreHitEffect() {
    static const Prefab prefab{"core-hit", BuildCoreHit};
    return prefab;
}

const Prefab& RedHitEffect() {
    static const Prefab prefab{"red-hit", BuildRedHit};
    return prefab;
}

const Prefab& ArmourSparkEffect() {
    static const Prefab prefab{"armour-spark", BuildArmourSpark};
    return prefab;
}

const Prefab& BurstEffect() {
    static const Prefab prefab{"burst", BuildBurst};
    return prefab;
}

const Prefab& ExplosionEffect() {
    static const Prefab prefab{"explosion", BuildExplosion};
    return prefab;
}

const Prefab& BoomEffect() {
    static const Prefab prefab{"boom", BuildBoom};
    return prefab;
}

const Prefab& SpurtEffect() {
    static const Prefab prefab{"spurt", BuildSpurt};
    return prefab;
}

}  // namespace soul
