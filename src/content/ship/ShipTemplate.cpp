#include "content/ship/ShipTemplate.h"

#include "content/ship/MuzzleTint.h"
#include "content/ship/ShipPieces.h"
#include "content/ship/SlowdownHalo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ParticleHelper.h"
#include "ship/EscapeWeapon.h"
#include "ship/ShipMain.h"
#include "ship/ShipThruster.h"
#include "ship/ShipTimeSheild.h"
#include "ship/Stunned.h"

namespace soul {
namespace {

using namespace platform;

// Warm against the cyan walls, so the ship never reads as part of the arena.
constexpr vec4 kHullColour{1.0f, 0.5f, 0.9f, 1.0f};
constexpr vec4 kGlowColour{1.0f, 0.2f, 0.7f, 0.6f};
constexpr vec4 kFlameColour{1.0f, 0.75f, 0.4f, 1.0f};
/// The collider matches the hull's body, not its swept-back wing tips.
constexpr float kHullRadius = 0.42f;
// Outlasts the death curves, the last of which ends at 0.6 seconds, so the closing event comes
// after they have finished.
constexpr float kDeathLength = 0.9f;
constexpr const char* kSpark = "ship.spark";

// The nose points along +y at 0.62, and the tail has a notch at -0.36 between the two wing tips.
// The points run round the outline in order and the shape is mirrored about x = 0.
const std::vector<vec2>& HullOutline() {
    static const std::vector<vec2> points{{0.0f, 0.62f},  {0.42f, -0.42f},  {0.14f, -0.26f},
                                          {0.0f, -0.36f}, {-0.14f, -0.26f}, {-0.42f, -0.42f}};
    return points;
}

// Both the exhaust and the death burst call this before using the sprite key, so it does not
// matter which is built first; the static makes later calls free. The disc's radius of 0.22 leaves
// a margin of 0.08 inside the baked square.
void BakeSpark() {
    static const bool baked = [] {
        SpriteFactory::BakeDistance(kSpark, vec2(-0.3f), vec2(0.3f), 64.0f,
                                    [](vec2 p) { return glm::length(p) - 0.22f; });
        return true;
    }();
    (void)baked;
}

AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

std::shared_ptr<const AnimatorController> ShipController() {
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    // A white-hot blink that settles back into the hull's colour.
    auto hit = std::make_shared<AnimationClip>("hit", 0.2f, false);
    // The last keys equal the resting values, the hull's own colour and a glow scale of 1. The
    // idle clip has no curves to restore them, so a different end value could remain after the
    // blink. If kHullColour changes, these keys follow it.
    hit->Curve("Hull", AnimatedProperty::ColorR, Keys({{0.0f, 1.0f}, {0.2f, kHullColour.r}}))
        .Curve("Hull", AnimatedProperty::ColorG, Keys({{0.0f, 1.0f}, {0.2f, kHullColour.g}}))
        .Curve("Hull", AnimatedProperty::ColorB, Keys({{0.0f, 1.0f}, {0.2f, kHullColour.b}}))
        .Curve("Glow", AnimatedProperty::ScaleX, Keys({{0.0f, 1.6f}, {0.2f, 1.0f}}))
        .Curve("Glow", AnimatedProperty::ScaleY, Keys({{0.0f, 1.6f}, {0.2f, 1.0f}}));
    // The hull swells and fades as it bursts; the ship switches off at the end.
    auto death = std::make_shared<AnimationClip>("death", kDeathLength, false);
    // The hull is gone by 0.3 seconds while the glow keeps spreading and fades out by 0.6. The
    // thruster is switched off at the first key, so no flame trails from a bursting hull.
    death->Curve("Hull", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {0.3f, 2.2f}}))
        .Curve("Hull", AnimatedProperty::ScaleY, Keys({{0.0f, 1.0f}, {0.3f, 2.2f}}))
        .Curve("Hull", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.3f, 0.0f}}))
        .Curve("Glow", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {0.15f, 3.0f}, {0.6f, 4.0f}}))
        .Curve("Glow", AnimatedProperty::ScaleY, Keys({{0.0f, 1.0f}, {0.15f, 3.0f}, {0.6f, 4.0f}}))
        .Curve("Glow", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.15f, 1.0f}, {0.6f, 0.0f}}))
        .ActiveKeys("Thruster", {{0.0f, false}})
        .Event(kDeathLength, "Destroy");
    AnimatorControllerBuilder b;
    b.Trigger("hit");
    b.Trigger("death");
    b.State("idle", idle);
    b.State("hit", hit);
    b.State("death", death);
    b.Transition("idle", "hit").WhenTrigger("hit");
    // Lets a second hit during the 0.2 second blink start it again instead of waiting for it to
    // end.
    b.Transition("hit", "hit").WhenTrigger("hit");
    b.Transition("hit", "idle").AtExitTime(1.0f);
    // Death can interrupt idle or hit, and no transition leads back out of it.
    b.AnyState("death").WhenTrigger("death");
    return b.Build();
}

std::shared_ptr<const AnimatorController> MuzzleController() {
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    // Holds the flash fully transparent between shots. The empty path addresses the object that
    // carries the animator, the flash itself.
    idle->Curve("", AnimatedProperty::ColorA, Keys({{0.0f, 0.0f}, {1.0f, 0.0f}}));
    auto shot = std::make_shared<AnimationClip>("shot", 0.08f, false);
    shot->Curve("", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.08f, 0.0f}}))
        .Curve("", AnimatedProperty::ScaleY, Keys({{0.0f, 1.4f}, {0.08f, 0.6f}}));
    AnimatorControllerBuilder b;
    b.Trigger("shot");
    b.State("idle", idle);
    b.State("shot", shot);
    // With ToSelf, a gun firing faster than once in 0.08 seconds restarts the flash on each shot.
    b.AnyState("shot").WhenTrigger("shot").ToSelf();
    b.Transition("shot", "idle").AtExitTime(1.0f);
    return b.Build();
}

ParticleSystem& Exhaust(GameObject& thruster) {
    BakeSpark();
    auto& ps = thruster.AddComponent<ParticleSystem>();
    ps.looping = true;
    ps.duration = 1.0f;
    // Particles stay where they were emitted in the world, so the flame trails behind a moving
    // ship instead of being carried along with it.
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.shape = ParticleShape::Cone;
    ps.shapeRadius = 0.08f;
    ps.shapeAngle = 14.0f;
    ps.startLifetime = {0.18f, 0.4f};
    ps.startSpeed = {2.5f, 5.0f};
    ps.startSize = {0.22f, 0.42f};
    ps.startColor = kFlameColour;
    ps.colorOverLifetime = true;
    ps.colorOverLifetimeStart = vec4(1.0f);
    ps.colorOverLifetimeEnd = vec4(1.0f, 0.25f, 0.5f, 0.0f);
    ps.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.1f);
    ps.spriteKey = kSpark;
    // At four a second and an average life of 0.29 seconds, only about one particle is alive at a
    // time at this rate.
    ps.rateOverTime = 4.0f;
    ps.sortingOrder = 8;
    return ps;
}

/// Twelve short ticks just inside a unit circle, as on a clock face.
const Sprite& DialTicks() {
    static const Sprite& dial = SpriteFactory::BakeDistance(
        "ship.sheildDial", vec2(-1.05f), vec2(1.05f), 96.0f, [](vec2 p) {
            constexpr float kStep = glm::radians(30.0f);
            const float r = glm::length(p);
            const float a = std::atan2(p.y, p.x);
            const float across = std::fabs(a - std::round(a / kStep) * kStep) * r;
            const float along = std::max({0.84f - r, r - 0.96f, 0.0f});
            return std::sqrt(across * across + along * along) - 0.018f;
        });
    return dial;
}

void AddSlowdownHalo(GameObject& root, ShipTimeSheild& sheild) {
    constexpr vec4 kTimeBlue{0.55f, 0.65f, 1.0f, 0.0f};
    GameObject& halo = Child(root, "SlowdownHalo");
    auto& look = halo.AddComponent<SlowdownHalo>();
    look.sheild = &sheild;
    look.haze = &Neon(Child(halo, "Haze"), SpriteFactory::Circle(1.0f, 48.0f), kTimeBlue, 3);
    look.dial = &Neon(Child(halo, "Dial"), DialTicks(), kTimeBlue, 4);
    look.ring = &Neon(Child(halo, "Ring"), SpriteFactory::Ring(1.0f, 0.035f, 96.0f), kTimeBlue, 4);
}

// W must offer myName, slot, myStats and SetEnabled. The weapon is returned already disabled.
template <class W>
W& SpecialWeapon(GameObject& root, const char* name, int slot) {
    auto& w = root.AddComponent<W>();
    w.myName = name;
    w.slot = slot;
    w.myStats = StatsHolder::weaponStats{};  // no ammunition
    // Switched on only by the ship, so their take-over steps never run at load.
    w.SetEnabled(false);
    return w;
}

void BuildShip(GameObject& root) {
    root.tag = "PLAYER";
    // Pickups' magnet zones look for this layer.
    root.SetLayer(LayerMask::NameToLayer("player"));
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetFreezeRotation(true);
    // The weapons set the velocity; the ship coasts to a stop in between.
    body.SetDrag(1.2f);
    auto& coll = root.AddComponent<CircleCollider2D>();
    coll.SetRadius(kHullRadius);
    coll.SetOffset(vec2(0.0f, 0.05f));

    GameObject& glow = Child(root, "Glow");
    // Wide enough to find the ship at the largest view of the arena.
    Neon(glow, SpriteFactory::Glow(1.5f, 2.2f), kGlowColour, 5);
    GameObject& hull = Child(root, "Hull");
    Neon(hull, SpriteFactory::Stroke(HullOutline(), 0.09f, true), kHullColour, 7);
    GameObject& emblem = Child(root, "Emblem", vec3(0.0f, 0.02f, 0.0f));
    emblem.transform().SetLocalScale(vec3(0.32f));
    auto& weaponPicture = Neon(emblem, SpriteFactory::RegularPolygon(3, 0.5f), kHullColour, 9);

    GameObject& thruster = Child(root, "Thruster", vec3(0.0f, -0.32f, 0.0f));
    auto& drive = thruster.AddComponent<ShipThruster>();
    drive.body = &body;
    drive.exhaust = &Exhaust(thruster);

    GameObject& muzzle = Child(root, "SpawnPoint", vec3(0.0f, 0.7f, 0.0f));
    GameObject& flash = Child(muzzle, "MuzzleFlash");
    auto& flashGlow =
        Neon(flash, SpriteFactory::Glow(0.35f, 2.0f), vec4(0.8f, 1.0f, 1.0f, 0.0f), 10);
    flash.AddComponent<MuzzleTint>().flash = &flashGlow;
    auto& flashAnim = flash.AddComponent<Animator>();
    static const std::shared_ptr<const AnimatorController> muzzleController = MuzzleController();
    flashAnim.SetController(muzzleController);
    GameObject& blood = Child(root, "BloodSpawn");

    auto& anim = root.AddComponent<Animator>();
    static const std::shared_ptr<const AnimatorController> controller = ShipController();
    anim.SetController(controller);

    SpecialWeapon<EscapeWeapon>(root, ShipMain::kEscape, -2);
    SpecialWeapon<Stunned>(root, ShipMain::kStunned, -1);
    auto& sheild = root.AddComponent<ShipTimeSheild>();
    AddSlowdownHalo(root, sheild);

    auto& ship = root.AddComponent<ShipMain>();
    ship.muzzleFlash_Anim = &flashAnim;
    ship.spawnPoint = &muzzle.transform();
    ship.mySR = &weaponPicture;
    ship.myColl = &coll;
    ship.bloodSpawn = &blood.transform();
    ship.timeSheild = &sheild;
    ship.deathBurst = &ShipDeathBurst();
}

void BuildDeathBurst(GameObject& root) {
    BakeSpark();
    // Longer than the longest particle life below, 1.4 seconds for the shards, so none is cut
    // short.
    root.AddComponent<ParticleHelper>().lifespan = 1.6f;
    auto burst = [&](const char* name, float speedMin, float speedMax, float sizeMin, float sizeMax,
                     int count, vec4 colour, float lifetime) {
        GameObject& c = Child(root, name);
        auto& ps = c.AddComponent<ParticleSystem>();
        ps.looping = false;
        ps.rateOverTime = 0.0f;
        ps.duration = 0.1f;
        ps.shape = ParticleShape::Circle;
        ps.shapeRadius = 0.3f;
        // Lives vary from half the given time to all of it, so the sparks die out between 0.55 and
        // 1.1 seconds instead of vanishing together.
        ps.startLifetime = {lifetime * 0.5f, lifetime};
        ps.startSpeed = {speedMin, speedMax};
        ps.startSize = {sizeMin, sizeMax};
        ps.startColor = colour;
        ps.colorOverLifetime = true;
        ps.colorOverLifetimeStart = vec4(1.0f);
        ps.colorOverLifetimeEnd = vec4(1.0f, 1.0f, 1.0f, 0.0f);
        ps.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        ps.spriteKey = kSpark;
        ps.sortingOrder = 30;
        // With the steady rate at zero, this burst at time zero is the layer's whole supply of
        // particles.
        ps.bursts = {{0.0f, count}};
        // Each layer is registered with the root's helper, which therefore has to be added before
        // the first call.
        root.GetComponent<ParticleHelper>()->particles.emplace_back(&ps);
    };
    // Sized for the close zoom the death starts with; the view pulls back as it spreads.
    burst("Flash", 0.0f, 0.3f, 1.6f, 2.2f, 1, vec4(0.9f, 1.0f, 1.0f, 1.0f), 0.25f);
    // The fastest sparks can reach 16 × 1.1 = 17.6 units, while the larger, slower shards stay
    // within 7 × 1.4 = 9.8.
    burst("Sparks", 4.0f, 16.0f, 0.12f, 0.3f, 70, kHullColour, 1.1f);
    burst("Shards", 1.5f, 7.0f, 0.25f, 0.5f, 24, kFlameColour, 1.4f);
}

}  // namespace

// The prefab is a function-local static, so the reference returned here stays valid for the rest
// of the program.
const Prefab& ShipTemplate() {
    static const Prefab prefab{"Ship", BuildShip};
    return prefab;
}

const Prefab& ShipDeathBurst() {
    static const Prefab prefab{"ShipDeathBurst", BuildDeathBurst};
    return prefab;
}

// Runs the prefab's build function directly on a new scene object. The position can be set last
// because the pieces are children with local offsets and move along with the root.
GameObject& AddShip(Scene& scene, vec3 position) {
    GameObject& ship = scene.CreateObject(ShipTemplate().name);
    ShipTemplate().build(ship);
    ship.transform().SetPosition(position);
    return ship;
}

}  // namespace soul
