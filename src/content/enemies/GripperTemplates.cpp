/*
 * Assembles six gripping enemies from shared parts. Each Build function adds its enemy component
 * to the root, lets RosterEnemy set up physics, sounds, values and body, then adds grip values,
 * claws and eyes. That order matters: RosterEnemy needs the component, and claws and eyes hang on
 * the body it returns. Clips address objects by path, so the names given to the claws must match
 * the clip paths. Controllers are static and shared by all enemies of a kind, and the public
 * getters each return one lasting Prefab.
 */
#include "content/enemies/GripperTemplates.h"

#include <cmath>

#include "content/enemies/EyeTemplate.h"
#include "content/enemies/RosterParts.h"
#include "enemies/ChaserEnemy.h"
#include "enemies/CreeperEnemy.h"
#include "enemies/HunterEnemy.h"
#include "enemies/NanoBot.h"
#include "enemies/RunnerEnemy.h"
#include "enemies/StalkerEnemy.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

using namespace platform;

namespace {

constexpr vec4 kStalker{0.2f, 0.85f, 0.75f, 1.0f};
constexpr vec4 kRunner{0.35f, 1.0f, 0.35f, 1.0f};
constexpr vec4 kChaser{1.0f, 0.55f, 0.1f, 1.0f};
constexpr vec4 kHunter{0.9f, 0.12f, 0.18f, 1.0f};
constexpr vec4 kCreeper{0.82f, 1.0f, 0.2f, 1.0f};
constexpr vec4 kNano{0.2f, 0.9f, 1.0f, 1.0f};

// Takes the keys by value so that a braced list can be written at the call and moved into the
// curve.
AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

/// The grip values every gripper shares but its strength and reach.
void Grip(BaseEnemy& e, float strength, float follow, float damage, float range) {
    e.gripStrength = strength;
    e.gripFollowSpeed = follow;
    e.gripDamage = damage;
    e.gripRange = range;
}

/// A pair of pincers in front of a body of `reach` (world units), opening sideways.
void Claws(Transform& body, vec4 colour, float reach, float spread, float length,
           float width = 0.07f) {
    // `s` mirrors the x values, so one set of numbers draws both pincers.
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        // The claw bows out and curls back in. With spread 0.35, length 0.6 and reach 0.35, the
        // right one is rooted at (0.21, 0.35) on the body and runs from there by (0.35, 0.36) to
        // (0.105, 0.6). The clips look these names up under "Body/".
        Decal(body, side < 0 ? "ClawL" : "ClawR",
              Line({{0.0f, 0.0f}, {spread * s, length * 0.6f}, {spread * 0.3f * s, length}}, width),
              colour, vec2(spread * 0.6f * s, reach));
    }
}

// `charging` adds a "rush" state and the bool that switches to it; without it the controller has
// neither. `steps` puts "Step" events into whichever clips are built.
std::shared_ptr<const AnimatorController> ClawController(const char* name, bool charging,
                                                         bool steps) {
    auto idle = std::make_shared<AnimationClip>(std::string(name) + " idle", 0.6f, true);
    // Opposite signs open the claws as mirror images, and the return to 0 at 0.6 s lets the loop
    // join.
    idle->Curve("Body/ClawL", AnimatedProperty::RotationZ,
                Keys({{0.0f, 0.0f}, {0.3f, 12.0f}, {0.6f, 0.0f}}))
        .Curve("Body/ClawR", AnimatedProperty::RotationZ,
               Keys({{0.0f, 0.0f}, {0.3f, -12.0f}, {0.6f, 0.0f}}));
    // Two events half a loop apart keep an even beat across the loop's end: one each 0.3 s here,
    // one each 0.1 s in the rush.
    if (steps) idle->Event(0.0f, "Step").Event(0.3f, "Step");
    AnimatorControllerBuilder b;
    AddDeathStates(b);
    b.State("prowl", idle);
    // The death states were added before "prowl", so the starting state is named outright rather
    // than left to the order of adding.
    b.DefaultState("prowl");
    if (charging) {
        // A third of the prowl's length with about twice the claw angle; the body also stretches
        // by 12 percent and the halo is held at alpha 0.7.
        auto rush = std::make_shared<AnimationClip>(std::string(name) + " rush", 0.2f, true);
        rush->Curve("Body/ClawL", AnimatedProperty::RotationZ,
                    Keys({{0.0f, 0.0f}, {0.1f, 25.0f}, {0.2f, 0.0f}}))
            .Curve("Body/ClawR", AnimatedProperty::RotationZ,
                   Keys({{0.0f, 0.0f}, {0.1f, -25.0f}, {0.2f, 0.0f}}))
            .Curve("Body", AnimatedProperty::ScaleY,
                   Keys({{0.0f, 1.0f}, {0.1f, 1.12f}, {0.2f, 1.0f}}))
            .Curve("Halo", AnimatedProperty::ColorA, AnimationCurve::Constant(0.0f, 0.2f, 0.7f));
        if (steps) rush->Event(0.0f, "Step").Event(0.1f, "Step");
        b.Bool("charging");
        b.State("rush", rush);
        b.Transition("prowl", "rush").WhenBool("charging", true).Duration(0.05f);
        b.Transition("rush", "prowl").WhenBool("charging", false).Duration(0.1f);
    }
    return b.Build();
}

// Adds a further AudioSource beside the two from RosterEnemy. Sound and player are written through
// references, so the caller passes its enemy's own fields. The hunter and the creeper call this,
// the two kinds whose controllers are built with `steps`.
void FootSteps(GameObject& root, std::shared_ptr<const AudioClip>& sound,
               Ref<AudioSource>& player) {
    auto& src = root.AddComponent<AudioSource>();
    src.outputAudioMixerGroup = AudioMixer::main().FindGroup("sfx");
    player = &src;
    sound = AudioClipLibrary::shared().Find("kick");
}

void BuildStalker(GameObject& root) {
    auto& e = root.AddComponent<StalkerEnemy>();
    static const auto controller = ClawController("stalker", false, false);
    // The braces follow the field order of EnemyValues: type, health 10, turn rate 2, excitement
    // range 0, danger 1.5, inactive time 0.6, freeze time 0.03, 2 coins. Drag is left at its
    // default of 0.
    EnemyBodyParts parts = RosterEnemy(
        e, {"stalker", 10.0f, 2.0f, 0.0f, 1.5f, 0.6f, 0.03f, 2}, {kStalker, 0.5f},
        Outline({{0.0f, 0.6f}, {0.4f, 0.0f}, {0.0f, -0.6f}, {-0.4f, 0.0f}}), controller);
    Grip(e, 1.2f, 6.0f, 1.0f, 3.0f);
    Claws(parts.body.transform(), kStalker, 0.35f, 0.35f, 0.6f);
    WearEyes(e, parts.body.transform(), {{-0.12f, 0.05f}, {0.12f, 0.05f}}, {.radius = 0.1f});
}

void BuildRunner(GameObject& root) {
    auto& e = root.AddComponent<RunnerEnemy>();
    static const auto controller = ClawController("runner", false, false);
    EnemyBodyParts parts =
        RosterEnemy(e, {"runner", 5.0f, 2.5f, 4.0f, 1.0f, 0.5f, 0.02f, 1}, {kRunner, 0.45f},
                    SpriteFactory::Ring(0.42f, 0.08f), controller);
    Grip(e, 1.0f, 5.0f, 1.0f, 2.5f);
    Claws(parts.body.transform(), kRunner, 0.32f, 0.22f, 0.35f);
    WearEyes(e, parts.body.transform(), {{-0.13f, 0.05f}, {0.13f, 0.05f}}, {.radius = 0.12f});
}

void BuildChaser(GameObject& root) {
    auto& e = root.AddComponent<ChaserEnemy>();
    static const auto controller = ClawController("chaser", true, false);
    // The point (0, -0.2) lies ahead of the rear corners at y -0.4, which notches the back and
    // makes the outline an arrowhead.
    EnemyBodyParts parts = RosterEnemy(
        e, {"chaser", 7.0f, 3.0f, 0.0f, 1.5f, 0.5f, 0.03f, 2}, {kChaser, 0.45f},
        Outline({{0.0f, 0.55f}, {0.45f, -0.4f}, {0.0f, -0.2f}, {-0.45f, -0.4f}}), controller);
    Grip(e, 1.0f, 6.0f, 1.0f, 3.0f);
    Claws(parts.body.transform(), kChaser, 0.4f, 0.3f, 0.4f);
    WearEyes(e, parts.body.transform(), {{-0.11f, 0.0f}, {0.11f, 0.0f}}, {.radius = 0.1f});
}

void BuildHunter(GameObject& root) {
    auto& e = root.AddComponent<HunterEnemy>();
    static const auto controller = ClawController("hunter", true, true);
    // The collider radius of 0.55 lies between the star's valleys at 0.38 and its tips at 0.6, so
    // the tips reach slightly past it.
    EnemyBodyParts parts =
        RosterEnemy(e, {"hunter", 12.0f, 1.0f, 6.0f, 2.5f, 0.6f, 0.04f, 3}, {kHunter, 0.55f},
                    Outline(StarPoints(6, 0.38f, 0.6f)), controller);
    Grip(e, 1.5f, 8.0f, 1.5f, 3.5f);
    Transform& body = parts.body.transform();
    // Left and right legs share their names, which works because the claw clips do not address
    // them; animating one leg alone would need distinct names.
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        Decal(body, "LegFront", Line({{0.0f, 0.0f}, {0.35f * s, 0.2f}, {0.45f * s, 0.5f}}), kHunter,
              vec2(0.4f * s, 0.1f));
        Decal(body, "LegBack", Line({{0.0f, 0.0f}, {0.35f * s, -0.2f}, {0.45f * s, -0.5f}}),
              kHunter, vec2(0.4f * s, -0.15f));
    }
    Claws(body, kHunter, 0.5f, 0.3f, 0.45f);
    WearEyes(e, body, {{-0.13f, 0.08f}, {0.13f, 0.08f}}, {.radius = 0.11f});
    FootSteps(root, e.runSound, e.runPlayer);
}

void BuildCreeper(GameObject& root) {
    auto& e = root.AddComponent<CreeperEnemy>();
    static const auto controller = ClawController("creeper", true, true);
    // Shown at its size draw (about a quarter), so drawn four times over.
    constexpr float k = 4.0f;
    // Lengths drawn on the body are multiplied by k, so at a size of 0.25 the collider's 2.4 shows
    // as 0.6. A new part must be multiplied too, or it shrinks to a quarter. The grip values below
    // are not multiplied.
    EnemyBodyParts parts =
        RosterEnemy(e, {"creeper", 10.0f, 3.0f, 5.0f, 5.0f, 0.5f, 0.04f, 2}, {kCreeper, 0.6f * k},
                    SpriteFactory::Ring(0.45f * k, 0.09f * k), controller);
    // Health grows with the square of the size: most are quick kills, a few are tough.
    e.sizeScaler = AnimationCurve(
        {{0.0f, 0.16f, 0.1f, 0.1f}, {0.8f, 0.26f, 0.15f, 0.15f}, {1.0f, 0.36f, 0.8f, 0.8f}});
    Grip(e, 1.3f, 7.0f, 1.0f, 3.0f);
    Transform& body = parts.body.transform();
    for (int i = 0; i < 4; ++i) {
        for (int side : {-1, 1}) {
            const float s = static_cast<float>(side);
            // From front to back, before k, the hips sit at y 0.3, 0.1, -0.1 and -0.3 while `bend`
            // goes 0.25, 0.1, -0.05 and -0.2. The first knees thus rise 0.4 above their hips and
            // the last drop 0.05 below, which fans the legs out.
            const float y = 0.3f - 0.2f * static_cast<float>(i);
            const float bend = 0.25f - 0.15f * static_cast<float>(i);
            Decal(body, "Leg",
                  Line({{0.0f, 0.0f},
                        {0.35f * s * k, (bend + 0.15f) * k},
                        {0.55f * s * k, (bend - 0.2f) * k}},
                       0.06f * k),
                  kCreeper, vec2(0.4f * s, y) * k);
        }
    }
    // The width is passed because the default of 0.07 is not multiplied by k and would show about
    // four times too thin.
    Claws(body, kCreeper, 0.42f * k, 0.12f * k, 0.25f * k, 0.07f * k);
    WearEyes(e, body,
             {vec2(-0.15f, 0.12f) * k, vec2(0.15f, 0.12f) * k, vec2(-0.07f, 0.28f) * k,
              vec2(0.07f, 0.28f) * k},
             {.radius = 0.08f * k});
    FootSteps(root, e.runSound, e.runPlayer);
}

std::shared_ptr<const AnimatorController> NanoController() {
    // "grip" is set while the ship is free: each pass of the hum then ends in a split. While
    // the ship is in trouble the bots only quiver and wait.
    auto hum = std::make_shared<AnimationClip>("nanobot hum", 4.0f, true);
    // A twitch in the first 0.4 s, stillness, then from about 3.5 s the claws open to 30 degrees
    // as the body swells by 35 percent. The last keys do not return to rest, so the shape snaps
    // back as the loop restarts, at the moment of "Reproduce".
    hum->Curve("Body/ClawL", AnimatedProperty::RotationZ,
               Keys({{0.0f, 0.0f}, {0.2f, 15.0f}, {0.4f, 0.0f}, {3.5f, 0.0f}, {4.0f, 30.0f}}))
        .Curve("Body/ClawR", AnimatedProperty::RotationZ,
               Keys({{0.0f, 0.0f}, {0.2f, -15.0f}, {0.4f, 0.0f}, {3.5f, 0.0f}, {4.0f, -30.0f}}))
        .Curve("Body", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {3.4f, 1.0f}, {4.0f, 1.35f}}))
        .Event(4.0f, "Reproduce");
    auto hold = std::make_shared<AnimationClip>("nanobot hold", 0.15f, true);
    // Begins and ends at -8 degrees, so the quiver loops without a jump.
    hold->Curve("Body", AnimatedProperty::RotationZ,
                Keys({{0.0f, -8.0f}, {0.075f, 8.0f}, {0.15f, -8.0f}}));
    return FlagController("grip", "hold", hold, "hum", hum);
}

void BuildNanoBot(GameObject& root) {
    auto& e = root.AddComponent<NanoBot>();
    static const auto controller = NanoController();
    // Drawn at scale 1; the bot is shown at its size, 0.14 for a wave's bot.
    EnemyBodyParts parts =
        RosterEnemy(e, {"nanobot", 4.0f, 5.0f, 0.0f, 0.3f, 0.3f, 0.0f, 0}, {kNano, 2.4f},
                    SpriteFactory::RegularPolygonOutline(6, 2.2f, 0.5f), controller);
    // The weakest grip of the six: strength and damage are 0.3, where the others have at least 1.
    Grip(e, 0.3f, 8.0f, 0.3f, 3.0f);
    // At a size of 0.14 the length 2.2 shows as about 0.31 and the width 0.45 as 0.063, close to
    // the other grippers' claws.
    Claws(parts.body.transform(), kNano, 2.0f, 1.6f, 2.2f, 0.45f);
    WearEyes(e, parts.body.transform(), {{-0.8f, 0.3f}, {0.8f, 0.3f}}, {.radius = 0.6f});
    // The spawn points hang on the root, not the body, so the hum's swelling does not move them.
    // At 3.0 to each side they lie outside the collider radius of 2.4.
    for (int side : {-1, 1}) {
        GameObject& at =
            root.scene().CreateObject(side < 0 ? "LeftSpawner" : "RightSpawner", &root.transform());
        at.transform().SetLocalPosition(vec3(3.0f * static_cast<float>(side), 0.0f, 0.0f));
        (side < 0 ? e.leftSpawner : e.rightSpawner) = &at.transform();
    }
}

// The Build function is a template argument so that each one gets its own static Prefab; as an
// ordinary parameter, all kinds would share the first one made. `name` is used only on the first
// call for a given Build.
template <void (*Build)(GameObject&)>
const Prefab& Named(const char* name) {
    static const Prefab prefab{name, Build};
    return prefab;
}

}  // namespace

// The name repeats the type word that the Build function gives to RosterEnemy, here and in the
// getters below; change both together.
const Prefab& StalkerTemplate() {
    return Named<BuildStalker>("stalker");
}
const Prefab& RunnerTemplate() {
    return Named<BuildRunner>("runner");
}
const Prefab& ChaserTemplate() {
    return Named<BuildChaser>("chaser");
}
const Prefab& HunterTemplate() {
    return Named<BuildHunter>("hunter");
}
const Prefab& CreeperTemplate() {
    return Named<BuildCreeper>("creeper");
}
const Prefab& NanoBotTemplate() {
    return Named<BuildNanoBot>("nanobot");
}

}  // namespace soul
