/*
 * Builds the enemies of this roster, and the ship's mace perk, as prefabs made of simple glowing
 * shapes. Each Build function adds the enemy script to an empty root, gives it a body and an
 * animator controller, then hangs decals, eyes and attachment points on it. Clips reach the parts
 * by path, such as "Body/Teeth", so the names given to Decal and CreateObject must match those in
 * the controller functions. The two maces share MaceAssembly instead of the common body. Named
 * turns a Build function into a prefab made once, and RosterTemplates lists the enemies.
 */
#include "content/enemies/EnemyTemplates.h"

#include <cmath>

#include "content/enemies/AnimatorRestarter.h"
#include "content/enemies/EyeTemplate.h"
#include "content/enemies/GripperTemplates.h"
#include "content/enemies/MaceHead.h"
#include "content/enemies/RosterParts.h"
#include "content/enemies/TickBlast.h"
#include "enemies/ChargerEnemy.h"
#include "enemies/MaceEnemy.h"
#include "enemies/SawEnemy.h"
#include "enemies/Sheilder.h"
#include "enemies/ShooterEnemy.h"
#include "enemies/Shuriken.h"
#include "enemies/TickEnemy.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "run/MaceSetup.h"
#include "ship/ShipMace.h"

namespace soul {

using namespace platform;

namespace {

constexpr vec4 kSaw{1.0f, 0.32f, 0.2f, 1.0f};
constexpr vec4 kSheilder{0.3f, 0.55f, 1.0f, 1.0f};
constexpr vec4 kShooter{1.0f, 0.9f, 0.25f, 1.0f};
constexpr vec4 kShuriken{0.75f, 1.0f, 1.0f, 1.0f};
constexpr vec4 kTick{1.0f, 0.2f, 0.55f, 1.0f};
constexpr vec4 kMace{1.0f, 0.72f, 0.35f, 1.0f};
constexpr vec4 kCharger{0.72f, 0.32f, 1.0f, 1.0f};

AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

// --- saw -------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> SawController() {
    // The catch clip turns twice in 0.25 s against one turn in 0.5 s, four times the speed, in the
    // same direction. It does not loop, and the controller goes back to "spin" after one play.
    auto spin = SpinClip("saw spin", "Body/Teeth", 0.5f, -360.0f);
    auto caught = SpinClip("saw catch", "Body/Teeth", 0.25f, -720.0f, false);
    return TriggeredActController("spin", spin, "catch", caught);
}

void BuildSaw(GameObject& root) {
    auto& saw = root.AddComponent<SawEnemy>();
    // Built with the first saw and shared by all later ones; the other builders with a static
    // controller do the same.
    static const auto controller = SawController();
    EnemyBodyParts parts =
        RosterEnemy(saw, {"saw", 6.0f, 3.0f, 5.0f, 1.5f, 0.6f, 0.03f, 1}, {kSaw, 0.55f},
                    SpriteFactory::Ring(0.28f, 0.06f), controller, {"spin"});
    // The teeth are a child of the body, so the body's shrinking at death takes them along. The
    // eyes are separate children of the body and stay level while the teeth turn.
    Decal(parts.body.transform(), "Teeth", Outline(StarPoints(12, 0.42f, 0.6f)), kSaw);
    WearEyes(saw, parts.body.transform(), {{-0.1f, 0.02f}, {0.1f, 0.02f}}, {.radius = 0.09f});
}

// --- sheilder --------------------------------------------------------------------------

void BuildSheilder(GameObject& root) {
    auto& s = root.AddComponent<Sheilder>();
    EnemyBodyParts parts =
        RosterEnemy(s, {"sheilder", 25.0f, 1.5f, 0.0f, 3.0f, 0.8f, 0.05f, 4}, {kSheilder, 0.7f},
                    Outline(StarPoints(3, 0.6f, 0.6f, 30.0f)), EnemyDeathController());
    WearEyes(s, parts.body.transform(), {{-0.17f, 0.05f}, {0.17f, 0.05f}}, {.radius = 0.13f});
    // The shield arc in front: solid, so the ship's bullets stop on it.
    GameObject& shield = root.scene().CreateObject("Sheild", &root.transform());
    shield.tag = "SHEILD";
    shield.SetLayer(LayerMask::NameToLayer("enemies"));
    shield.transform().SetLocalPosition(vec3(0.0f, 1.0f, 0.0f));
    std::vector<vec2> arc;
    // Thirteen points from 30 to 150 degrees on a circle of radius 1.2, lowered by 1.05. The
    // middle one, at 90 degrees, lands at (0, 0.15) and the ends at about (1.04, -0.45) and
    // (-1.04, -0.45), so the arc bulges away from the enemy. The factor turns degrees into
    // radians.
    for (int i = 0; i <= 12; ++i) {
        const float a = (30.0f + 10.0f * static_cast<float>(i)) * 0.017453293f;
        arc.emplace_back(std::cos(a) * 1.2f, std::sin(a) * 1.2f - 1.05f);
    }
    Decal(shield.transform(), "Arc", Line(arc, 0.14f), vec4(0.7f, 0.9f, 1.0f, 1.0f), {}, 12);
    Decal(shield.transform(), "ArcGlow", SpriteFactory::RoundedRect(vec2(2.2f, 0.5f), 0.25f),
          vec4(0.3f, 0.55f, 1.0f, 0.25f), vec2(0.0f, 0.0f), 8);
    // A flat box stands in for the curve: its width of 2.1 matches the arc's span of about 2.08.
    shield.AddComponent<BoxCollider2D>().SetSize(vec2(2.1f, 0.3f));
    GameObject& spawn = root.scene().CreateObject("SpawnPoint", &root.transform());
    // Beyond the shield, whose arc peaks at 1.15 in the root's space, so what appears here starts
    // clear of the collider.
    spawn.transform().SetLocalPosition(vec3(0.0f, 1.6f, 0.0f));
    s.spawnPoint = &spawn.transform();
}

// --- shooter ---------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> ShooterController() {
    // The shot is told by the body: it squashes to 0.85 by 0.35 s, then springs to 1.12 at 0.42 s
    // as the flash peaks. The event at 0.4 s falls inside that spring, so the bullets leave with
    // the recoil; move the keys and the event together.
    auto walk = PulseClip("shooter walk", "Body", 0.35f, 1.06f, 0.94f);
    auto shoot = std::make_shared<AnimationClip>("shooter shoot", 0.7f, false);
    shoot
        ->Curve("Body", AnimatedProperty::ScaleY,
                Keys({{0.0f, 1.0f}, {0.35f, 0.85f}, {0.42f, 1.12f}, {0.7f, 1.0f}}))
        .Curve("Flash", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.0f}, {0.38f, 0.0f}, {0.42f, 0.6f}, {0.55f, 0.0f}}))
        .Event(0.4f, "SpawnBullets");
    return TriggeredActController("walk", walk, "shoot", shoot);
}

void BuildShooter(GameObject& root) {
    auto& s = root.AddComponent<ShooterEnemy>();
    static const auto controller = ShooterController();
    EnemyBodyParts parts = RosterEnemy(
        s, {"shooter", 12.0f, 10.0f, 0.0f, 2.5f, 0.6f, 0.04f, 3, 6.0f}, {kShooter, 0.6f},
        SpriteFactory::RegularPolygonOutline(4, 0.62f, 0.07f, 45.0f), controller);
    Transform& body = parts.body.transform();
    const Sprite& barrel = SpriteFactory::RoundedRect(vec2(0.14f, 0.5f), 0.05f);
    Decal(body, "LeftBarrel", barrel, kShooter, vec2(-0.32f, 0.55f));
    Decal(body, "RightBarrel", barrel, kShooter, vec2(0.32f, 0.55f));
    const Sprite& leg = Line({{0.0f, 0.0f}, {0.25f, -0.3f}});
    Decal(body, "LegR", leg, kShooter, vec2(0.3f, -0.4f));
    Decal(body, "LegL", Line({{0.0f, 0.0f}, {-0.25f, -0.3f}}), kShooter, vec2(-0.3f, -0.4f));
    WearEyes(s, body, {{0.0f, 0.05f}}, {.radius = 0.2f});
    // The guns hang on the root, not on the body, so the squash of the shoot clip does not shift
    // the point the bullets come from. They share the barrels' x of 0.32 and sit further forward.
    GameObject& left = root.scene().CreateObject("LeftGun", &root.transform());
    left.transform().SetLocalPosition(vec3(-0.32f, 0.95f, 0.0f));
    GameObject& right = root.scene().CreateObject("RightGun", &root.transform());
    right.transform().SetLocalPosition(vec3(0.32f, 0.95f, 0.0f));
    s.leftGun = &left.transform();
    s.rightGun = &right.transform();
    s.gunNoise = AudioClipLibrary::shared().Find("Laser");
}

// --- shuriken --------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> ShurikenController() {
    // Spins up over its wait, then whirls through the dash.
    auto windUp = std::make_shared<AnimationClip>("shuriken wind-up", 1.0f, false);
    // The slopes at the ends, 90 and 990 degrees a second, average 540, so the cubic between the
    // keys becomes 90t + 450t² and the speed rises evenly: 157.5 degrees at half a second, 540 at
    // one. That is a whole number of quarter turns, so the four blades look the same when the next
    // clip starts from 0.
    windUp
        ->Curve("Body/Blades", AnimatedProperty::RotationZ,
                Keys({{0.0f, 0.0f, 0.0f, 90.0f}, {1.0f, 540.0f, 990.0f, 0.0f}}))
        .Curve("Halo", AnimatedProperty::ColorA, Keys({{0.0f, 0.15f}, {1.0f, 0.6f}}));
    auto spinning = SpinClip("shuriken spinning", "Body/Blades", 0.25f, 360.0f);
    auto dash = SpinClip("shuriken dash", "Body/Blades", 0.12f, 360.0f);
    // The halo is held at 0.8, above the 0.6 that the wind-up ends on, so the dash stands out from
    // the wait.
    dash->Curve("Halo", AnimatedProperty::ColorA, AnimationCurve::Constant(0.0f, 0.12f, 0.8f));
    AnimatorControllerBuilder b;
    AddDeathStates(b);
    b.Trigger("charge").Trigger("discharge");
    b.State("wind-up", windUp);
    b.State("spinning", spinning);
    b.State("dash", dash);
    b.DefaultState("wind-up");
    b.Transition("wind-up", "spinning").AtExitTime(1.0f);
    // "charge" is accepted from both waiting states, so a dash ordered before the one-second
    // wind-up has finished still starts at once. "discharge" then leads back to the wind-up, and
    // the cycle begins again.
    b.Transition("wind-up", "dash").WhenTrigger("charge");
    b.Transition("spinning", "dash").WhenTrigger("charge");
    b.Transition("dash", "wind-up").WhenTrigger("discharge");
    return b.Build();
}

void BuildShuriken(GameObject& root) {
    auto& s = root.AddComponent<Shuriken>();
    static const auto controller = ShurikenController();
    EnemyBodyParts parts = RosterEnemy(s, {"shuriken", 8.0f, 4.0f, 0.0f, 2.0f, 0.6f, 0.03f, 2},
                                       {kShuriken, 0.5f}, SpriteFactory::Circle(0.2f), controller);
    s.stunLength = 0.6f;
    s.stunDamage = 6.0f;
    // "Blades" is the child that all three of the shuriken's own clips turn. The round body has no
    // spin of its own, so the eyes on it keep still.
    Decal(parts.body.transform(), "Blades", Outline(StarPoints(4, 0.2f, 0.72f)), kShuriken);
    WearEyes(s, parts.body.transform(), {{-0.07f, 0.0f}, {0.07f, 0.0f}},
             {.radius = 0.07f, .sortingOrder = 14});
}

// --- tick ------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> TickController() {
    auto blink = std::make_shared<AnimationClip>("tick blink", 0.8f, true);
    // Lit for the first 0.1 s of each 0.8 s loop, then dimmed to 0.1 and not fully dark.
    blink->Curve("Body/Light", AnimatedProperty::ColorA,
                 Keys({{0.0f, 1.0f}, {0.1f, 1.0f}, {0.15f, 0.1f}, {0.8f, 0.1f}}));
    auto fuse = std::make_shared<AnimationClip>("tick fuse", 0.6f, false);
    // The light's peaks come at 0, 0.2, 0.38, 0.5 and 0.6 s, so the gaps shrink from 0.2 to 0.1 s
    // and the blinking speeds up. The body swells to 1.4 over the same time, and "Detonate" fires
    // on the last key, at the largest size and brightest flash.
    fuse->Curve("Body/Light", AnimatedProperty::ColorA,
                Keys({{0.0f, 1.0f},
                      {0.1f, 0.0f},
                      {0.2f, 1.0f},
                      {0.3f, 0.0f},
                      {0.38f, 1.0f},
                      {0.45f, 0.0f},
                      {0.5f, 1.0f},
                      {0.55f, 0.0f},
                      {0.6f, 1.0f}}))
        .Curve("Body", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {0.6f, 1.4f}}))
        .Curve("Body", AnimatedProperty::ScaleY, Keys({{0.0f, 1.0f}, {0.6f, 1.4f}}))
        .Curve("Flash", AnimatedProperty::ColorA, Keys({{0.0f, 0.0f}, {0.6f, 0.7f}}))
        .Event(0.6f, "Detonate");
    AnimatorControllerBuilder b;
    AddDeathStates(b);
    b.Trigger("explosion");
    b.State("blink", blink);
    b.State("fuse", fuse);
    b.DefaultState("blink");
    // There is no way back from "fuse": once lit, only the "dead" trigger leads out of it.
    b.Transition("blink", "fuse").WhenTrigger("explosion");
    return b.Build();
}

void BuildTick(GameObject& root) {
    auto& t = root.AddComponent<TickEnemy>();
    static const auto controller = TickController();
    EnemyBodyParts parts =
        RosterEnemy(t, {"tick", 2.0f, 6.0f, 0.0f, 1.0f, 0.4f, 0.0f, 1}, {kTick, 0.35f},
                    Outline(StarPoints(8, 0.33f, 0.33f)), controller);
    Transform& body = parts.body.transform();
    // `s` mirrors the x values, so one set of points draws both sides. The left and right legs
    // share their names, which works because none of the tick's own clips moves them.
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        Decal(body, "LegFront", Line({{0.0f, 0.0f}, {0.2f * s, 0.15f}, {0.3f * s, 0.3f}}), kTick,
              vec2(0.3f * s, 0.05f));
        Decal(body, "LegBack", Line({{0.0f, 0.0f}, {0.2f * s, -0.12f}, {0.28f * s, -0.3f}}), kTick,
              vec2(0.3f * s, -0.1f));
    }
    // The name is what both of the tick's own clips look for under the body.
    Decal(body, "Light", SpriteFactory::Circle(0.09f), vec4(1.0f, 0.95f, 0.95f, 1.0f),
          vec2(0.0f, -0.12f), 13);
    WearEyes(t, body, {{-0.1f, 0.1f}, {0.1f, 0.1f}}, {.radius = 0.08f, .blinks = false});
    auto& blast = root.AddComponent<TickBlast>();
    // The blast component sits on the same object as the tick and is given it here, so the two
    // live and go together.
    blast.tick = &t;
}

// --- mace ------------------------------------------------------------------------------

constexpr int kMaxLinks = 30;
constexpr float kLinkLength = 0.36f;

// Draws a chain of `links` links hanging down from the origin. Each link adds a point 0.06 to one
// side at its middle and one on the centre line at its end, with sides alternating. Two links give
// (0, 0), (0.06, -0.18), (0, -0.36), (-0.06, -0.54), (0, -0.72).
const Sprite& ChainPicture(int links) {
    std::vector<vec2> zigzag{{0.0f, 0.0f}};
    for (int i = 1; i <= links; ++i) {
        zigzag.emplace_back(i % 2 ? 0.06f : -0.06f, -kLinkLength * (static_cast<float>(i) - 0.5f));
        zigzag.emplace_back(0.0f, -kLinkLength * static_cast<float>(i));
    }
    // With no links there is only the starting point, so a stub of 0.05 gives the line a second
    // one.
    if (links == 0) zigzag.emplace_back(0.0f, -0.05f);
    return Line(zigzag, 0.05f);
}

// A controller apart from the shared death states, because a mace has no "Body", "Flash" or "Halo"
// for those clips to drive. Only the head shrinks, and the closing event is "Deactivate" instead
// of "DestroyEnemy".
std::shared_ptr<const AnimatorController> MaceController() {
    auto still = std::make_shared<AnimationClip>("mace still", 0.1f, true);
    still->Curve("Head", AnimatedProperty::ScaleX, AnimationCurve::Constant(0.0f, 0.1f, 1.0f))
        .Curve("Head", AnimatedProperty::ScaleY, AnimationCurve::Constant(0.0f, 0.1f, 1.0f));
    auto dead = std::make_shared<AnimationClip>("mace dead", kDeathLength, false);
    const AnimationCurve shrink = Keys({{0.0f, 1.0f}, {0.08f, 1.3f}, {kDeathLength, 0.0f}});
    dead->Curve("Head", AnimatedProperty::ScaleX, shrink)
        .Curve("Head", AnimatedProperty::ScaleY, shrink)
        .Event(kDeathLength, "Deactivate");
    AnimatorControllerBuilder b;
    b.Trigger("dead");
    // Added first and not named by DefaultState, so "still" is the default in the same way as
    // "idle" is in AddDeathStates; keep it ahead of "dead".
    b.State("still", still);
    b.State("dead", dead);
    b.AnyState("dead").WhenTrigger("dead");
    return b.Build();
}

// References into the object MaceAssembly has just built, for its caller to finish the wiring.
// They own nothing.
struct MaceParts {
    Transform& bolt;
    Transform& head;
    MaceSetup& setup;
    SpriteRenderer& spikes;
};

/// A bolt at the root, a chain of links below it and a spiked head with a body of its own
/// that the set-up moves to the chain's end; the arena's maces and the perk's share it.
MaceParts MaceAssembly(GameObject& root, vec4 colour) {
    Scene& scene = root.scene();
    GameObject& bolt = scene.CreateObject("Bolt", &root.transform());
    Decal(bolt.transform(), "Ring", SpriteFactory::Ring(0.22f, 0.07f), colour);
    GameObject& chain = scene.CreateObject("Chain", &bolt.transform());
    // No sprite is set here; the renderer goes to the set-up below, together with the chain
    // pictures.
    auto& chainRend = chain.AddComponent<SpriteRenderer>();
    chainRend.color = vec4(vec3(colour) * 0.8f, 1.0f);
    chainRend.additive = true;
    chainRend.sortingOrder = 9;

    // A child of the root and not of the chain, so the clips find it as plain "Head" and scaling
    // it leaves the chain alone.
    GameObject& head = scene.CreateObject("Head", &root.transform());
    auto& rb = head.AddComponent<Rigidbody2D>();
    // Kinematic, so gravity and collisions do not push the head about; its position is set by
    // code.
    rb.SetIsKinematic(true);
    head.AddComponent<CircleCollider2D>().SetRadius(0.6f);
    auto& spikes = Decal(head.transform(), "Spikes", Outline(StarPoints(10, 0.42f, 0.75f), 0.08f),
                         colour, vec2(0.0f), 10);
    Decal(head.transform(), "Core", SpriteFactory::Glow(0.9f, 2.5f), vec4(vec3(colour), 0.35f),
          vec2(0.0f), 8);

    auto& setup = root.AddComponent<MaceSetup>();
    setup.bolt = &bolt.transform();
    setup.chain = &chain.transform();
    setup.head = &head.transform();
    setup.chainRend = &chainRend;
    // The index is the number of links, so the pictures must go in from 0 upwards. With 30
    // pictures the longest chain has 29 links and is 10.44 long.
    for (int n = 0; n < kMaxLinks; ++n) setup.chainImages.push_back(&ChainPicture(n));
    return {bolt.transform(), head.transform(), setup, spikes};
}

void BuildMace(GameObject& root) {
    MaceParts parts = MaceAssembly(root, kMace);
    // The head carries the enemy: the contacts that matter are the head's.
    GameObject& head = parts.head.gameObject();
    head.tag = "ENEMY";
    head.SetLayer(LayerMask::NameToLayer("enemies"));
    auto& mace = head.AddComponent<MaceEnemy>();
    mace.trap = true;
    mace.enemyType = "mace";
    mace.maxHealth = mace.health = 150.0f;
    mace.turnRate = 0.0f;
    mace.excitementRange = 4.0f;
    mace.dangerFactor = 0.0f;
    mace.innactiveTime = 0.0f;
    mace.coins = 0;
    // The enemy script lives on the head, so it is given the bolt as the fixed end of the mace.
    mace.main = &parts.bolt;
    mace.myRend = &parts.spikes;
    WearEyes(mace, parts.head, {{-0.13f, 0.05f}, {0.13f, 0.05f}}, {.radius = 0.11f});

    // The animator is on the root although the enemy is on the head, because the clip paths start
    // from the object that carries it.
    auto& anim = root.AddComponent<Animator>();
    static const auto controller = MaceController();
    anim.SetController(controller);
    // No rest look is recorded: the "still" clip keys the head's scale at 1 itself and so undoes
    // the shrinking.
    root.AddComponent<AnimatorRestarter>().anim = &anim;
    mace.myAnim = &anim;
    parts.setup.script = &mace;
    // Comes last, when the bolt, chain, head, pictures and script have all been filled in.
    parts.setup.SetUp(8, 90.0f, true);
}

void BuildMacePerk(GameObject& root) {
    // The ship's own mace, in the ship's colours; it swings round the ship.
    MaceParts parts = MaceAssembly(root, vec4(1.0f, 0.45f, 0.9f, 1.0f));
    parts.head.gameObject().AddComponent<MaceHead>();
    // No enemy script, animator or SetUp call here, unlike the arena's mace: ShipMace receives the
    // set-up component and holds it from then on.
    root.AddComponent<ShipMace>().ms = &parts.setup;
}

// --- charger ---------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> ChargerController() {
    auto calm = PulseClip("charger calm", "Body", 1.2f, 1.03f, 1.03f);
    auto windUp = std::make_shared<AnimationClip>("charger wind-up", 0.12f, true);
    // The body shakes between -6 and 6 degrees. The first and last keys are equal, so the 0.12 s
    // loop repeats without a jump for as long as "charging" stays true.
    windUp
        ->Curve("Body", AnimatedProperty::RotationZ,
                Keys({{0.0f, -6.0f}, {0.06f, 6.0f}, {0.12f, -6.0f}}))
        .Curve("Halo", AnimatedProperty::ColorA, AnimationCurve::Constant(0.0f, 0.12f, 0.9f))
        .Curve("Flash", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.0f}, {0.06f, 0.3f}, {0.12f, 0.0f}}));
    return FlagController("charging", "calm", calm, "wind-up", windUp);
}

void BuildCharger(GameObject& root) {
    auto& c = root.AddComponent<ChargerEnemy>();
    static const auto controller = ChargerController();
    // Corners of the hull in clockwise order from the nose at the top, mirrored left and right;
    // reordering them would make the outline cross itself.
    const std::vector<vec2> hull{{0.0f, 0.55f}, {0.5f, 0.2f},     {0.45f, -0.45f},
                                 {0.0f, -0.6f}, {-0.45f, -0.45f}, {-0.5f, 0.2f}};
    EnemyBodyParts parts = RosterEnemy(c, {"charger", 14.0f, 2.5f, 7.0f, 2.5f, 0.6f, 0.05f, 3},
                                       {kCharger, 0.6f}, Outline(hull, 0.08f), controller);
    c.chargeTime = 2.0f;
    c.stunLength = 0.6f;
    c.stunDamage = 8.0f;
    Transform& body = parts.body.transform();
    Decal(body, "HornL", Line({{0.0f, 0.0f}, {-0.15f, 0.35f}, {-0.05f, 0.65f}}, 0.08f), kCharger,
          vec2(-0.4f, 0.3f));
    Decal(body, "HornR", Line({{0.0f, 0.0f}, {0.15f, 0.35f}, {0.05f, 0.65f}}, 0.08f), kCharger,
          vec2(0.4f, 0.3f));
    WearEyes(c, body, {{-0.18f, 0.05f}, {0.18f, 0.05f}}, {.radius = 0.12f});
}

// Each Build function gets its own instantiation and with it its own static prefab, so repeated
// calls return the same address. `name` is used on the first call only.
template <void (*Build)(GameObject&)>
const Prefab& Named(const char* name) {
    static const Prefab prefab{name, Build};
    return prefab;
}

}  // namespace

const Prefab& SawTemplate() {
    return Named<BuildSaw>("saw");
}
const Prefab& SheilderTemplate() {
    return Named<BuildSheilder>("sheilder");
}
const Prefab& ShooterTemplate() {
    return Named<BuildShooter>("shooter");
}
const Prefab& ShurikenTemplate() {
    return Named<BuildShuriken>("shuriken");
}
const Prefab& TickTemplate() {
    return Named<BuildTick>("tick");
}
const Prefab& MaceTemplate() {
    return Named<BuildMace>("mace");
}
const Prefab& ChargerTemplate() {
    return Named<BuildCharger>("charger");
}
const Prefab& MacePerkTemplate() {
    // Shares the name "mace" with MaceTemplate but is a different prefab, since the static belongs
    // to the Build function and not to the name.
    return Named<BuildMacePerk>("mace");
}

// The pointers refer to function-local statics, so they stay valid while the program runs. The
// perk's mace is left out, as it is no enemy.
const std::vector<const Prefab*>& RosterTemplates() {
    static const std::vector<const Prefab*> all{
        &RunnerTemplate(),  &ChaserTemplate(),   &StalkerTemplate(), &HunterTemplate(),
        &CreeperTemplate(), &NanoBotTemplate(),  &SawTemplate(),     &SheilderTemplate(),
        &ShooterTemplate(), &ShurikenTemplate(), &TickTemplate(),    &ChargerTemplate(),
        &MaceTemplate(),
    };
    return all;
}

}  // namespace soul
