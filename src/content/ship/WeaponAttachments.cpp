#include "content/ship/WeaponAttachments.h"

#include <memory>

#include "content/ship/ShipPieces.h"
#include "economy/BarScaler.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/HudPart.h"
#include "ship/AddOns.h"
#include "ship/BladeScript.h"
#include "ship/FlameThrower.h"
#include "ship/FuelCounter.h"
#include "ship/KamikazeShell.h"
#include "ship/SniperSights.h"

namespace soul {
namespace {

using namespace platform;

// The key ties two places together: Spark bakes the sprite under it and Emitter gives it to the
// particle system.
constexpr const char* kSpark = "weapon.spark";
constexpr vec4 kLaserRed{1.0f, 0.2f, 0.35f, 0.75f};
constexpr vec4 kFlameOrange{1.0f, 0.55f, 0.15f, 1.0f};
constexpr vec4 kGrenadeCyan{0.3f, 1.0f, 0.85f, 1.0f};
constexpr vec4 kBladeBlue{0.45f, 0.75f, 1.0f, 1.0f};
constexpr vec4 kChargeWhite{1.0f, 0.9f, 0.7f, 1.0f};
constexpr vec4 kFuelAmber{1.0f, 0.78f, 0.2f, 1.0f};
/// The muzzle, as the ship's template places it.
constexpr float kMuzzle = 0.7f;

// Bakes a disc once and returns the same sprite afterwards. The shape is a distance function,
// negative inside radius 0.22, which leaves a margin of 0.08 within the baked square.
const Sprite& Spark() {
    static const Sprite& sprite = SpriteFactory::BakeDistance(
        kSpark, vec2(-0.3f), vec2(0.3f), 64.0f, [](vec2 p) { return glm::length(p) - 0.22f; });
    return sprite;
}

// Puts a looping cone emitter on `obj` and returns it, so that a script can hold on to it. The
// vec2 arguments are ranges, lowest value first. It does not play on awake.
ParticleSystem& Emitter(GameObject& obj, vec4 colour, float rate, vec2 lifetime, vec2 speed,
                        vec2 size, float angle) {
    // Called for its effect alone: the emitter names its sprite by key, so the sprite has to be
    // baked under that key first.
    Spark();
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.looping = true;
    ps.duration = 1.0f;
    ps.playOnAwake = false;
    // In world space the particles already emitted keep their own course when the ship turns or
    // moves.
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.shape = ParticleShape::Cone;
    ps.shapeRadius = 0.05f;
    ps.shapeAngle = angle;
    ps.startLifetime = {lifetime.x, lifetime.y};
    ps.startSpeed = {speed.x, speed.y};
    ps.startSize = {size.x, size.y};
    ps.startColor = colour;
    ps.colorOverLifetime = true;
    ps.colorOverLifetimeStart = vec4(1.0f);
    // The alpha ends at 0, so a particle fades out instead of vanishing at the end of its life.
    ps.colorOverLifetimeEnd = vec4(1.0f, 0.3f, 0.3f, 0.0f);
    ps.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.8f);
    ps.spriteKey = kSpark;
    ps.rateOverTime = rate;
    ps.sortingOrder = 13;
    return ps;
}

// Lets a braced list of keyframes be written at the call. The list is taken by value and moved on
// into the curve.
AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

void BuildSniperSight(GameObject& root) {
    root.AddComponent<SniperSights>();
    GameObject& line = Child(root, "Line");
    // The line runs from y = -0.9 to y = -18, so it is 17.1 units long. The dot below sits at its
    // near end, y = -0.85, and is sorted one step above it.
    Neon(line, SpriteFactory::Stroke({{0.0f, -kMuzzle - 0.2f}, {0.0f, -18.0f}}, 0.07f, false),
         kLaserRed, 14);
    GameObject& dot = Child(root, "Dot", vec3(0.0f, -kMuzzle - 0.15f, 0.0f));
    Neon(dot, SpriteFactory::Glow(0.25f, 2.0f), vec4(1.0f, 0.35f, 0.45f, 0.9f), 15);
}

// The three emitters are children of the nozzle, so they share its place at the muzzle and its
// turn. FlameThrower receives plain pointers to them, which hold only while those child objects
// exist.
void BuildFlameNozzle(GameObject& root) {
    auto& thrower = root.AddComponent<FlameThrower>();
    GameObject& nozzle = Child(root, "Nozzle", vec3(0.0f, kMuzzle, 0.0f));
    Neon(nozzle, SpriteFactory::RegularPolygonOutline(3, 0.16f, 0.05f, 180.0f), kFlameOrange, 12);
    GameObject& fire = Child(nozzle, "Flame");
    // Speed times lifetime gives the reach: from 8 * 0.15 = 1.2 to 12 * 0.3 = 3.6 units. A change
    // to either range changes how long the flame looks.
    thrower.flame =
        &Emitter(fire, kFlameOrange, 90.0f, {0.15f, 0.3f}, {8.0f, 12.0f}, {0.25f, 0.45f}, 14.0f);
    GameObject& smoke = Child(nozzle, "Smoke");
    thrower.smoke = &Emitter(smoke, vec4(0.6f, 0.35f, 0.5f, 0.35f), 20.0f, {0.4f, 0.7f},
                             {3.0f, 5.0f}, {0.4f, 0.7f}, 22.0f);
    GameObject& sparks = Child(nozzle, "Sparks");
    thrower.collisions = &Emitter(sparks, vec4(1.0f, 0.9f, 0.5f, 1.0f), 30.0f, {0.1f, 0.25f},
                                  {10.0f, 16.0f}, {0.06f, 0.12f}, 30.0f);
}

// Stacks three shapes on one object, told apart by sorting order: the soft glow at 12, the ring at
// 13 and the white core at 14.
void BuildGrenadeShell(GameObject& root) {
    GameObject& shell = Child(root, "Shell", vec3(0.0f, -kMuzzle - 0.15f, 0.0f));
    Neon(shell, SpriteFactory::Glow(0.45f, 2.0f), vec4(vec3(kGrenadeCyan), 0.5f), 12);
    Neon(shell, SpriteFactory::Ring(0.2f, 0.06f), kGrenadeCyan, 13);
    Neon(shell, SpriteFactory::Circle(0.08f), vec4(1.0f), 14);
}

// Two states driven by the bool "out". The paths are relative to the object with the Animator, so
// "Blade/Edge" is the Edge child of Blade.
std::shared_ptr<const AnimatorController> BladeController() {
    auto folded = std::make_shared<AnimationClip>("in", 0.1f, false);
    // The edge narrows to nothing over 0.1 seconds and only then is Blade switched off. Blade
    // carries the trigger box, so the box goes with it.
    folded->Curve("Blade/Edge", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {0.1f, 0.0f}}))
        .ActiveKeys("Blade", {{0.0f, true}, {0.1f, false}});
    auto out = std::make_shared<AnimationClip>("out", 0.12f, false);
    // Blade is switched on at time 0, since the edge under it could not be seen growing while its
    // parent is inactive.
    out->ActiveKeys("Blade", {{0.0f, true}})
        .Curve("Blade/Edge", AnimatedProperty::ScaleX, Keys({{0.0f, 0.2f}, {0.12f, 1.0f}}));
    AnimatorControllerBuilder b;
    b.Bool("out");
    b.State("in", folded);
    b.State("out", out);
    // The two conditions are opposites, so the bool alone decides which way the blade goes.
    b.Transition("in", "out").WhenBool("out", true);
    b.Transition("out", "in").WhenBool("out", false);
    return b.Build();
}

// The kinematic body is not pushed by forces, and the trigger box reports contacts without
// blocking anything. Box, edge and hilt all hang on Blade, so scaling Blade along y stretches them
// together.
void BuildClaymore(GameObject& root) {
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetIsKinematic(true);
    auto& script = root.AddComponent<BladeScript>();
    script.rb = &body;
    // The length axis: the claymore's stats scale this object along +y.
    GameObject& blade = Child(root, "Blade");
    script.blade = &blade;
    auto& edgeBox = blade.AddComponent<BoxCollider2D>();
    edgeBox.SetIsTrigger(true);
    edgeBox.SetSize(vec2(0.3f, 1.0f));
    // With a height of 1 and its centre at 0.95, the box covers y = 0.45 to 1.45, the same span as
    // the core stroke. The hilt marks its lower end. Move one and the others must follow.
    edgeBox.SetOffset(vec2(0.0f, 0.95f));
    // The animation squeezes this child and not Blade, so the trigger box and the hilt keep their
    // width while the edge folds.
    GameObject& edge = Child(blade, "Edge");
    Neon(edge, SpriteFactory::Glow(0.5f, 1.5f), vec4(vec3(kBladeBlue), 0.35f), 11);
    edge.transform().SetLocalPosition(vec3(0.0f, 0.95f, 0.0f));
    GameObject& core = Child(edge, "Core");
    Neon(core, SpriteFactory::Stroke({{0.0f, -0.5f}, {0.0f, 0.5f}}, 0.12f, false), kBladeBlue, 12);
    GameObject& hilt = Child(blade, "Hilt", vec3(0.0f, 0.45f, 0.0f));
    Neon(hilt, SpriteFactory::Stroke({{-0.22f, 0.0f}, {0.22f, 0.0f}}, 0.08f, false), vec4(1.0f),
         12);
    // A child of the root and not of Blade, so the folding animation does not switch it off and
    // the blade's length does not scale it.
    GameObject& trail = Child(root, "Trail", vec3(0.0f, 1.4f, 0.0f));
    Emitter(trail, kBladeBlue, 45.0f, {0.15f, 0.3f}, {0.5f, 1.5f}, {0.1f, 0.22f}, 90.0f);
    auto& anim = root.AddComponent<Animator>();
    // Built with the first claymore and shared by every later one. It is const, so no instance can
    // alter it for the others.
    static const std::shared_ptr<const AnimatorController> controller = BladeController();
    anim.SetController(controller);
}

// Plays "charge" once and then stays in "full". The empty path addresses the Animator's own
// object. Halfway, at 0.5 seconds, power is 0.5, the orb's scale 0.6 and the halo's 0.95.
std::shared_ptr<const AnimatorController> ChargeController() {
    auto charge = std::make_shared<AnimationClip>("charge", 1.0f, false);
    // The charge grows evenly, so the blast's size tells how long it was held.
    charge->FloatCurve("", "power", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f))
        .Curve("Orb", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f))
        .Curve("Orb", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f))
        .Curve("Halo", AnimatedProperty::ScaleX, AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 1.6f))
        .Curve("Halo", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 0.3f, 1.0f, 1.6f));
    auto full = std::make_shared<AnimationClip>("full", 0.25f, true);
    // Power is held at 1 while the halo pulses. The pulse starts and ends at 1.6, where the charge
    // clip leaves the halo, so neither the change of state nor the loop shows a jump.
    full->FloatCurve("", "power", Keys({{0.0f, 1.0f}, {0.25f, 1.0f}}))
        .Curve("Halo", AnimatedProperty::ScaleX, Keys({{0.0f, 1.6f}, {0.12f, 1.9f}, {0.25f, 1.6f}}))
        .Curve("Halo", AnimatedProperty::ScaleY,
               Keys({{0.0f, 1.6f}, {0.12f, 1.9f}, {0.25f, 1.6f}}));
    AnimatorControllerBuilder b;
    b.State("charge", charge);
    b.State("full", full);
    // Exit time 1 is the end of the clip, one second in. No transition leads back from "full".
    b.Transition("charge", "full").AtExitTime(1.0f);
    return b.Build();
}

// The children must be called "Halo" and "Orb", as the charge clips address them by these names.
// The halo is sorted behind both shapes of the orb.
void BuildKamikazeCharge(GameObject& root) {
    auto& shell = root.AddComponent<KamikazeShell>();
    // The blast's radius at full charge, in world units at scale 1.
    shell.maxSize = 3.5f;
    GameObject& halo = Child(root, "Halo");
    Neon(halo, SpriteFactory::Glow(0.9f, 2.0f), vec4(1.0f, 0.45f, 0.2f, 0.7f), 12);
    GameObject& orb = Child(root, "Orb");
    Neon(orb, SpriteFactory::Ring(0.38f, 0.08f), kChargeWhite, 13);
    Neon(orb, SpriteFactory::Circle(0.18f), vec4(1.0f, 0.7f, 0.4f, 1.0f), 14);
    auto& anim = root.AddComponent<Animator>();
    static const std::shared_ptr<const AnimatorController> controller = ChargeController();
    anim.SetController(controller);
}

/// The fuel gauge at the bottom of the picture: a dark frame, an amber outline inside it and
/// the fill inside that, as long as the upgrade "fuel" makes them (the bar scaler).
void BuildFuelGauge(Scene& scene) {
    GameObject& canvasObj = scene.CreateObject("FuelCanvas");
    canvasObj.AddComponent<Canvas>().sortingOrder = 5;
    canvasObj.AddComponent<RectTransform>();
    GameObject& frame = scene.CreateObject("FuelFrame", &canvasObj.transform());
    auto& frameRect = frame.AddComponent<RectTransform>();
    frameRect.anchorMin = frameRect.anchorMax = vec2(0.5f, 0.0f);
    frameRect.pivot = vec2(0.5f, 0.0f);
    frameRect.anchoredPosition = vec2(0.0f, 40.0f);
    frame.AddComponent<Image>().color = vec4(0.05f, 0.03f, 0.0f, 0.6f);
    frame.AddComponent<HudPart>();
    GameObject& outline = scene.CreateObject("FuelOutline", &frame.transform());
    auto& outlineRect = outline.AddComponent<RectTransform>();
    outlineRect.anchorMin = outlineRect.anchorMax = vec2(0.5f);
    outline.AddComponent<Image>().color = vec4(vec3(kFuelAmber), 0.25f);
    // The gauge's own horizontal scale is the fill, shrinking toward its left end.
    GameObject& fill = scene.CreateObject("FuelCounter", &frame.transform());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.anchorMin = vec2(0.0f, 0.5f);
    fillRect.anchorMax = vec2(0.0f, 0.5f);
    fillRect.pivot = vec2(0.0f, 0.5f);
    // Centred in the frame, which the scaler makes 15 units longer.
    fillRect.anchoredPosition = vec2(7.5f, 0.0f);
    fill.AddComponent<Image>().color = kFuelAmber;
    auto& scaler = frame.AddComponent<BarScaler>();
    scaler.stat = "fuel";
    scaler.black = frameRect;
    scaler.outline = outlineRect;
    scaler.fill = fillRect;
    scaler.ScaleBars();
    fill.AddComponent<FuelCounter>().bs = scaler;
}

}  // namespace

// The prefab is made on the first call and lives until the program ends. AddWeaponAddOns relies on
// this, as it keeps the address. The other template functions work the same way.
const Prefab& SniperSightTemplate() {
    static const Prefab prefab{"SniperSight", BuildSniperSight};
    return prefab;
}

const Prefab& FlameNozzleTemplate() {
    static const Prefab prefab{"FlameNozzle", BuildFlameNozzle};
    return prefab;
}

const Prefab& GrenadeShellTemplate() {
    static const Prefab prefab{"GrenadeShell", BuildGrenadeShell};
    return prefab;
}

const Prefab& ClaymoreTemplate() {
    static const Prefab prefab{"Claymore", BuildClaymore};
    return prefab;
}

const Prefab& KamikazeChargeTemplate() {
    static const Prefab prefab{"KamikazeCharge", BuildKamikazeCharge};
    return prefab;
}

// Each call creates a new AddOns object and a new gauge, so call it once per scene.
void AddWeaponAddOns(Scene& scene) {
    auto& addOns = scene.CreateObject("AddOns").AddComponent<AddOns>();
    addOns.sniperSight = &SniperSightTemplate();
    addOns.flameThrower = &FlameNozzleTemplate();
    addOns.grenadeLauncher = &GrenadeShellTemplate();
    addOns.claymore = &ClaymoreTemplate();
    addOns.kamikaze = &KamikazeChargeTemplate();
    BuildFuelGauge(scene);
}

}  // namespace soul
