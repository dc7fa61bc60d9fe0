#include "content/enemies/ArmouredTemplates.h"

#include <cmath>

#include "content/TemplateParts.h"
#include "content/enemies/AcidWarning.h"
#include "content/enemies/AnimatorRestarter.h"
#include "content/enemies/ArmouredValues.h"
#include "content/enemies/ClipCues.h"
#include "content/enemies/EyeTemplate.h"
#include "content/enemies/HitFlash.h"
#include "content/enemies/OneShotEffect.h"
#include "content/enemies/RosterParts.h"
#include "content/pools/EffectTemplates.h"
#include "enemies/AcidShooter.h"
#include "enemies/Damager.h"
#include "enemies/Impaler.h"
#include "enemies/Launcher.h"
#include "enemies/StandaloneHealthManager.h"
#include "enemies/StunScript.h"
#include "enemies/WhiteBloodCell.h"
#include "enemies/circSheild.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

using namespace platform;

namespace {

constexpr vec4 kImpaler{0.45f, 0.72f, 1.0f, 1.0f};
constexpr vec4 kLauncher{0.82f, 0.84f, 1.0f, 1.0f};
/// Every weak point glows hot against the cold armour.
constexpr vec4 kCoreHot{1.0f, 0.55f, 0.15f, 1.0f};
constexpr vec4 kJointHot{1.0f, 0.22f, 0.2f, 1.0f};
constexpr vec4 kCell{0.88f, 0.92f, 1.0f, 1.0f};
constexpr vec4 kNucleus{0.8f, 0.55f, 1.0f, 1.0f};
constexpr vec4 kAcid{0.5f, 1.0f, 0.3f, 1.0f};

// Clip indices of the templates' cues.
constexpr float kCueSwoosh = 0.0f;
constexpr float kCueThrow = 1.0f;
constexpr float kCueBeamWarn = 2.0f;
constexpr float kCueBeamFire = 3.0f;
constexpr float kCueShock = 4.0f;
constexpr float kCueBurst = 5.0f;

using parts::Clip;
using parts::Hold;
using parts::Keys;
using parts::Source;

ClipCues& Cues(GameObject& root) {
    auto& cues = root.AddComponent<ClipCues>();
    cues.source = &Source(root);
    for (const char* name :
         {"swoosh", "grenadeLauncher", "beamWarn", "beamFire", "shock", "cellBurst"}) {
        cues.clips.push_back(Clip(name));
    }
    return cues;
}

/// A solid collider on a child that shots can hit: tagged "ENEMY" so they stop on it, and
/// a damage part feeding `shm` (a weak point) or only sparking (armour). The part flashes.
GameObject& HitPart(Transform& parent, const char* name, vec2 at, StandaloneHealthManager* shm,
                    SpriteRenderer& look, float radius) {
    const ArmouredValues& v = ArmouredValues::Shipped();
    GameObject& part = parent.gameObject().scene().CreateObject(name, &parent);
    part.tag = "ENEMY";
    part.SetLayer(LayerMask::NameToLayer("enemies"));
    part.transform().SetLocalPosition(vec3(at, 0.0f));
    part.AddComponent<CircleCollider2D>().SetRadius(radius);
    auto& d = part.AddComponent<Damager>();
    d.vitleOrgan = shm != nullptr;
    d.shm = shm;
    d.vitalParticles = v.vitalParticles;
    d.nonVitalParticles = v.nonVitalParticles;
    auto& flash = part.AddComponent<HitFlash>();
    flash.rend = &look;
    if (!shm) {
        AudioSource& ping = Source(part, 0.35f);
        ping.clip = Clip("armourPing");
        flash.ping = &ping;
    }
    return part;
}

/// A weak point's look under `parent`: a hot glow, a bright disc (which flashes) and a ring.
SpriteRenderer& LitCore(Transform& parent, const char* name, vec2 at, float radius, vec4 colour) {
    GameObject& core = parent.gameObject().scene().CreateObject(name, &parent);
    core.transform().SetLocalPosition(vec3(at, 0.0f));
    Decal(core.transform(), "Glow", SpriteFactory::Glow(radius * 2.6f, 2.0f),
          vec4(vec3(colour), 0.55f), vec2(0.0f), 9);
    Decal(core.transform(), "Ring", SpriteFactory::Ring(radius, 0.05f), colour, vec2(0.0f), 12);
    return Decal(core.transform(), "Disc", SpriteFactory::Circle(radius * 0.62f),
                 glm::mix(colour, vec4(1.0f), 0.35f), vec2(0.0f), 13);
}

StandaloneHealthManager& Health(GameObject& root, const ArmouredValues::Core& core) {
    auto& shm = root.AddComponent<StandaloneHealthManager>();
    shm.MaxHealth = core.MaxHealth;
    shm.damageLimit = core.damageLimit;
    return shm;
}

Prefab DeathBurst() {
    return {"armour burst", [](GameObject& root) {
                BoomEffect().build(root);
                root.AddComponent<OneShotEffect>();
            }};
}

// --- impaler ---------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> ImpalerController(float windUp) {
    auto idle = std::make_shared<AnimationClip>("impaler idle", 0.5f, true);
    idle->Curve("Body", AnimatedProperty::ScaleX,
                Keys({{0.0f, 1.0f}, {0.25f, 1.03f}, {0.5f, 1.0f}}))
        .Curve("Body", AnimatedProperty::ScaleY, Keys({{0.0f, 1.0f}, {0.25f, 0.97f}, {0.5f, 1.0f}}))
        .Curve("Body", AnimatedProperty::RotationZ, Hold(0.5f, 0.0f))
        .Curve("Halo", AnimatedProperty::ColorA, Hold(0.5f, 0.3f))
        .Curve("Flash", AnimatedProperty::ColorA, Hold(0.5f, 0.0f))
        .Curve("Core/Glow", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.35f}, {0.25f, 0.7f}, {0.5f, 0.35f}}))
        .Curve("Core", AnimatedProperty::ScaleX, Hold(0.5f, 1.0f))
        .Curve("Core", AnimatedProperty::ScaleY, Hold(0.5f, 1.0f))
        .Curve("Lance/Glint", AnimatedProperty::ColorA, Hold(0.5f, 0.0f))
        // Leaves a recoil that left it stopped without a wind-up.
        .Event(0.5f, "SetState", static_cast<float>(Impaler::state::idle));
    auto windup = std::make_shared<AnimationClip>("impaler wind-up", windUp, false);
    windup
        ->Curve("Body", AnimatedProperty::RotationZ,
                Keys({{0.0f, -5.0f},
                      {windUp * 0.25f, 5.0f},
                      {windUp * 0.5f, -5.0f},
                      {windUp * 0.75f, 5.0f},
                      {windUp, 0.0f}}))
        .Curve("Halo", AnimatedProperty::ColorA, Keys({{0.0f, 0.3f}, {windUp, 0.95f}}))
        .Curve("Lance/Glint", AnimatedProperty::ColorA, Keys({{0.0f, 0.0f}, {windUp, 1.0f}}))
        .Event(0.0f, "Cue", kCueShock)
        .Event(windUp, "SetState", static_cast<float>(Impaler::state::charging));
    auto charge = std::make_shared<AnimationClip>("impaler charge", 0.16f, true);
    charge
        ->Curve("Halo", AnimatedProperty::ColorA,
                Keys({{0.0f, 0.95f}, {0.08f, 0.6f}, {0.16f, 0.95f}}))
        .Curve("Lance/Glint", AnimatedProperty::ColorA, Hold(0.16f, 1.0f))
        .Curve("Body", AnimatedProperty::RotationZ, Hold(0.16f, 0.0f));
    auto recoil = std::make_shared<AnimationClip>("impaler recoil", 0.3f, false);
    recoil->Curve("Body", AnimatedProperty::ScaleY, Keys({{0.0f, 0.8f}, {0.3f, 1.0f}}))
        .Curve("Body", AnimatedProperty::ScaleX, Keys({{0.0f, 1.15f}, {0.3f, 1.0f}}))
        .Curve("Lance/Glint", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.3f, 0.0f}}))
        .Event(0.3f, "SetState", static_cast<float>(Impaler::state::idle));
    auto spawn = std::make_shared<AnimationClip>("impaler spawn", 0.9f, false);
    spawn
        ->Curve("Body", AnimatedProperty::ScaleX,
                Keys({{0.0f, 1.0f}, {0.6f, 1.18f}, {0.75f, 0.9f}, {0.9f, 1.0f}}))
        .Curve("Body", AnimatedProperty::ScaleY,
               Keys({{0.0f, 1.0f}, {0.6f, 1.18f}, {0.75f, 0.9f}, {0.9f, 1.0f}}))
        .Curve("Core", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {0.6f, 1.5f}, {0.9f, 1.0f}}))
        .Curve("Core", AnimatedProperty::ScaleY, Keys({{0.0f, 1.0f}, {0.6f, 1.5f}, {0.9f, 1.0f}}))
        .Curve("Core/Glow", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.4f}, {0.6f, 1.0f}, {0.9f, 0.4f}}))
        .Event(0.65f, "SpawnCharger");
    auto dead = std::make_shared<AnimationClip>("impaler dead", 0.6f, false);
    const AnimationCurve swell = Keys({{0.0f, 1.0f}, {0.1f, 1.2f}, {0.5f, 0.05f}, {0.6f, 0.0f}});
    dead->Curve("Body", AnimatedProperty::ScaleX, swell)
        .Curve("Body", AnimatedProperty::ScaleY, swell)
        .Curve("Core", AnimatedProperty::ScaleX, swell)
        .Curve("Core", AnimatedProperty::ScaleY, swell)
        .Curve("Flash", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.6f, 0.0f}}))
        .Curve("Flash", AnimatedProperty::ScaleX, Keys({{0.0f, 0.5f}, {0.6f, 2.5f}}))
        .Curve("Flash", AnimatedProperty::ScaleY, Keys({{0.0f, 0.5f}, {0.6f, 2.5f}}))
        .Curve("Halo", AnimatedProperty::ColorA, Keys({{0.0f, 0.6f}, {0.4f, 0.0f}}))
        .Event(0.0f, "SetState", static_cast<float>(Impaler::state::dead))
        .Event(0.45f, "Explosion")
        .Event(0.6f, "DestroyEnemy");
    AnimatorControllerBuilder b;
    b.Bool("charge").Trigger("spawn").Trigger("dead");
    b.State("idle", idle);
    b.State("wind-up", windup);
    b.State("charge", charge);
    b.State("recoil", recoil);
    b.State("spawn", spawn);
    b.State("dead", dead);
    b.DefaultState("idle");
    b.Transition("idle", "wind-up").WhenBool("charge", true);
    b.Transition("idle", "spawn").WhenTrigger("spawn");
    b.Transition("wind-up", "charge").AtExitTime(1.0f);
    b.Transition("wind-up", "recoil").WhenBool("charge", false);
    b.Transition("charge", "recoil").WhenBool("charge", false);
    b.Transition("recoil", "idle").AtExitTime(1.0f);
    b.Transition("spawn", "idle").AtExitTime(1.0f);
    b.AnyState("dead").WhenTrigger("dead");
    return b.Build();
}

void BuildImpaler(GameObject& root) {
    const ArmouredValues::Impaler& v = ArmouredValues::Shipped().impaler;
    auto& imp = root.AddComponent<Impaler>();
    static const auto controller = ImpalerController(v.windUpSeconds);
    const std::vector<vec2> shell{{0.0f, 0.8f},   {0.55f, 0.55f},  {0.8f, 0.0f},
                                  {0.6f, -0.6f},  {0.25f, -0.78f}, {-0.25f, -0.78f},
                                  {-0.6f, -0.6f}, {-0.8f, 0.0f},   {-0.55f, 0.55f}};
    EnemyBodyParts parts =
        RosterEnemy(imp,
                    {"impaler", v.maxHealth, v.turnRate, 7.0f, v.dangerFactor, v.innactiveTime,
                     v.freezeTime, v.coins, v.drag},
                    {kImpaler, 0.75f}, Outline(shell, 0.1f), controller, {"shock"});
    imp.stunLength = v.stunLength;
    imp.stunDamage = v.stunDamage;
    Transform& body = parts.body.transform();
    // Riveted plates over the shell.
    Decal(body, "PlateL", Line({{-0.55f, 0.35f}, {-0.62f, -0.1f}, {-0.42f, -0.5f}}, 0.06f),
          kImpaler, vec2(0.0f), 11);
    Decal(body, "PlateR", Line({{0.55f, 0.35f}, {0.62f, -0.1f}, {0.42f, -0.5f}}, 0.06f), kImpaler,
          vec2(0.0f), 11);
    WearEyes(imp, body, {{-0.22f, 0.18f}, {0.22f, 0.18f}}, {.radius = 0.13f});

    auto& shm = Health(root, v.core);
    imp.shm = &shm;

    // The lance and the front plate are armour; the core behind is the way in.
    GameObject& lance = root.scene().CreateObject("Lance", &root.transform());
    auto& lanceLook = Decal(lance.transform(), "Spike",
                            Outline({{-0.12f, 0.0f}, {0.0f, 1.0f}, {0.12f, 0.0f}}, 0.07f), kImpaler,
                            vec2(0.0f, 0.75f), 12);
    Decal(lance.transform(), "Glint", SpriteFactory::Glow(0.6f, 2.0f), vec4(1.0f, 1.0f, 1.0f, 0.0f),
          vec2(0.0f, 1.55f), 14);
    HitPart(lance.transform(), "Tip", vec2(0.0f, 1.35f), nullptr, lanceLook, 0.22f);
    std::vector<vec2> arc;
    for (int i = 0; i <= 10; ++i) {
        const float a = (55.0f + 7.0f * static_cast<float>(i)) * 0.017453293f;
        arc.emplace_back(std::cos(a) * 0.95f, std::sin(a) * 0.95f - 0.1f);
    }
    auto& plateLook = Decal(body, "Plate", Line(arc, 0.12f), glm::mix(kImpaler, vec4(1.0f), 0.3f),
                            vec2(0.0f), 12);
    HitPart(root.transform(), "FrontPlate", vec2(0.0f, 0.85f), nullptr, plateLook, 0.3f);
    SpriteRenderer& coreLook = LitCore(root.transform(), "Core", vec2(0.0f, -0.9f), 0.3f, kCoreHot);
    HitPart(root.transform(), "CoreHit", vec2(0.0f, -0.9f), &shm, coreLook, 0.32f);
    if (auto* restarter = root.GetComponent<AnimatorRestarter>()) {
        restarter->KeepRestLook(*root.transform().Find("Core"));
    }

    GameObject& spawn = root.scene().CreateObject("ChargerSpawn", &root.transform());
    spawn.transform().SetLocalPosition(vec3(0.0f, -1.7f, 0.0f));
    spawn.transform().SetLocalRotation(QuatZ(180.0f));
    imp.chargerSpawn = &spawn.transform();
    static const Prefab burst = DeathBurst();
    imp.deathBurst = burst;
    Cues(root);
}

// --- launcher --------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> LauncherController(const ArmouredValues::Launcher& v) {
    auto idle = std::make_shared<AnimationClip>("launcher idle", 0.8f, true);
    idle->Curve("Body", AnimatedProperty::ScaleY, Keys({{0.0f, 1.0f}, {0.4f, 0.96f}, {0.8f, 1.0f}}))
        .Curve("Body", AnimatedProperty::ScaleX, Hold(0.8f, 1.0f))
        .Curve("ArmR", AnimatedProperty::RotationZ, Hold(0.8f, 0.0f))
        .Curve("ArmL", AnimatedProperty::RotationZ, Hold(0.8f, 0.0f))
        .Curve("Beam/Warning", AnimatedProperty::ColorA, Hold(0.8f, 0.0f))
        .Curve("Eye/Glow", AnimatedProperty::ColorA, Hold(0.8f, 0.25f))
        .Curve("Halo", AnimatedProperty::ColorA, Hold(0.8f, 0.3f))
        .Curve("Flash", AnimatedProperty::ColorA, Hold(0.8f, 0.0f))
        .ActiveKeys("Beam/Ray", {{0.0f, false}})
        .ActiveKeys("ArmR/Fist/Strike", {{0.0f, false}});
    auto swipe = std::make_shared<AnimationClip>("launcher swipe", 0.6f, false);
    swipe
        ->Curve("ArmR", AnimatedProperty::RotationZ,
                Keys({{0.0f, 0.0f}, {0.2f, -55.0f}, {0.38f, 95.0f}, {0.6f, 0.0f}}))
        .ActiveKeys("ArmR/Fist/Strike", {{0.0f, false}, {0.22f, true}, {0.42f, false}})
        .Event(0.2f, "Cue", kCueSwoosh)
        .Event(0.6f, "SetState", static_cast<float>(Launcher::state::idle));
    auto toss = std::make_shared<AnimationClip>("launcher throw", 0.7f, false);
    toss->Curve("ArmL", AnimatedProperty::RotationZ,
                Keys({{0.0f, 0.0f}, {0.3f, 35.0f}, {0.42f, -10.0f}, {0.7f, 0.0f}}))
        .Event(0.4f, "Throw")
        .Event(0.4f, "Cue", kCueThrow)
        .Event(0.7f, "SetState", static_cast<float>(Launcher::state::idle));
    // A flickering red line shows where the beam will go before it can hurt.
    const float warn = v.warnSeconds;
    const float fire = warn + v.fireSeconds;
    const float end = fire + 0.3f;
    std::vector<Keyframe> flicker;
    for (float t = 0.0f; t < warn; t += 0.1f) {
        flicker.push_back({t, 0.45f + 0.55f * t / warn});
        flicker.push_back({t + 0.05f, 0.05f});
    }
    flicker.push_back({warn, 0.0f});
    auto beam = std::make_shared<AnimationClip>("launcher beam", end, false);
    beam->Curve("Beam/Warning", AnimatedProperty::ColorA, Keys(flicker))
        .Curve("Eye/Glow", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.25f}, {warn, 1.0f}, {fire, 1.0f}, {end, 0.25f}}))
        .Curve("Body", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {warn, 1.06f}, {end, 1.0f}}))
        .ActiveKeys("Beam/Ray", {{0.0f, false}, {warn, true}, {fire, false}})
        .Event(0.0f, "Cue", kCueBeamWarn)
        .Event(warn, "Cue", kCueBeamFire)
        .Event(warn, "BeamShake")
        .Event(end, "SetState", static_cast<float>(Launcher::state::idle));
    auto death = std::make_shared<AnimationClip>("launcher death", 0.8f, false);
    const AnimationCurve shrink = Keys({{0.0f, 1.0f}, {0.15f, 1.15f}, {0.7f, 0.05f}, {0.8f, 0.0f}});
    death->Curve("Body", AnimatedProperty::ScaleX, shrink)
        .Curve("Body", AnimatedProperty::ScaleY, shrink)
        .Curve("Flash", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.8f, 0.0f}}))
        .Curve("Flash", AnimatedProperty::ScaleX, Keys({{0.0f, 0.5f}, {0.8f, 2.6f}}))
        .Curve("Flash", AnimatedProperty::ScaleY, Keys({{0.0f, 0.5f}, {0.8f, 2.6f}}))
        .Curve("Halo", AnimatedProperty::ColorA, Keys({{0.0f, 0.6f}, {0.5f, 0.0f}}))
        .ActiveKeys("Beam/Ray", {{0.0f, false}})
        .ActiveKeys("ArmR/Fist/Strike", {{0.0f, false}})
        .Event(0.8f, "Delete");
    AnimatorControllerBuilder b;
    b.Trigger("beam").Trigger("swipeRight").Trigger("throw").Trigger("death");
    b.State("idle", idle);
    b.State("swipe", swipe);
    b.State("throw", toss);
    b.State("beam", beam);
    b.State("death", death);
    b.DefaultState("idle");
    b.Transition("idle", "beam").WhenTrigger("beam");
    b.Transition("idle", "swipe").WhenTrigger("swipeRight");
    b.Transition("idle", "throw").WhenTrigger("throw");
    for (const char* act : {"swipe", "throw", "beam"}) b.Transition(act, "idle").AtExitTime(1.0f);
    b.AnyState("death").WhenTrigger("death");
    return b.Build();
}

void BuildLauncher(GameObject& root) {
    const ArmouredValues::Launcher& v = ArmouredValues::Shipped().launcher;
    auto& l = root.AddComponent<Launcher>();
    static const auto controller = LauncherController(v);
    const std::vector<vec2> hull{{-0.45f, 0.75f}, {0.45f, 0.75f},  {0.95f, 0.25f}, {0.8f, -0.6f},
                                 {0.35f, -0.9f},  {-0.35f, -0.9f}, {-0.8f, -0.6f}, {-0.95f, 0.25f}};
    EnemyBodyParts parts =
        RosterEnemy(l,
                    {"launcher", 1.0f, v.turnRate, 8.0f, v.dangerFactor, v.innactiveTime,
                     v.freezeTime, 0, v.drag},
                    {kLauncher, 0.9f}, Outline(hull, 0.1f), controller, {"shock"});
    l.stunLength = v.stunLength;
    l.stunDamage = v.stunDamage;
    Transform& body = parts.body.transform();
    Decal(body, "Grille", Line({{-0.4f, -0.35f}, {0.4f, -0.35f}}, 0.05f), kLauncher, vec2(0.0f),
          11);
    Decal(body, "Grille2", Line({{-0.3f, -0.55f}, {0.3f, -0.55f}}, 0.05f), kLauncher, vec2(0.0f),
          11);
    WearEyes(l, body, {{-0.3f, 0.3f}, {0.3f, 0.3f}}, {.radius = 0.12f});

    auto& shm = Health(root, v.core);
    l.shm = &shm;
    Scene& scene = root.scene();

    // The eye between the eyes: the beam comes out of it.
    GameObject& eye = scene.CreateObject("Eye", &root.transform());
    eye.transform().SetLocalPosition(vec3(0.0f, 0.62f, 0.0f));
    Decal(eye.transform(), "Glow", SpriteFactory::Glow(0.8f, 2.0f), vec4(1.0f, 0.2f, 0.2f, 0.25f),
          vec2(0.0f), 13);
    Decal(eye.transform(), "Lens", SpriteFactory::Ring(0.14f, 0.05f), kJointHot, vec2(0.0f), 14);

    GameObject& beam = scene.CreateObject("Beam", &root.transform());
    beam.transform().SetLocalPosition(vec3(0.0f, 0.7f, 0.0f));
    Decal(beam.transform(), "Warning", SpriteFactory::RoundedRect(vec2(0.14f, v.reach), 0.06f),
          vec4(1.0f, 0.15f, 0.15f, 0.0f), vec2(0.0f, v.reach * 0.5f), 15);
    GameObject& ray = scene.CreateObject("Ray", &beam.transform());
    ray.transform().SetLocalPosition(vec3(0.0f, v.reach * 0.5f, 0.0f));
    Decal(ray.transform(), "Glow", SpriteFactory::RoundedRect(vec2(1.1f, v.reach), 0.5f),
          vec4(1.0f, 0.2f, 0.25f, 0.45f), vec2(0.0f), 14);
    Decal(ray.transform(), "Core", SpriteFactory::RoundedRect(vec2(0.35f, v.reach), 0.17f),
          vec4(1.0f, 0.85f, 0.85f, 1.0f), vec2(0.0f), 16);
    auto& rayBox = ray.AddComponent<BoxCollider2D>();
    rayBox.SetSize(vec2(0.5f, v.reach));
    rayBox.SetIsTrigger(true);
    auto& rayStun = ray.AddComponent<StunScript>();
    rayStun.length = v.beam.length;
    rayStun.damage = v.beam.damage;
    rayStun.force = v.beam.force;
    ray.SetActive(false);

    // Right arm: the fist. Left arm: the grenade tube.
    GameObject& armR = scene.CreateObject("ArmR", &root.transform());
    armR.transform().SetLocalPosition(vec3(0.95f, 0.15f, 0.0f));
    Decal(armR.transform(), "Bone", Line({{0.0f, 0.0f}, {0.3f, 0.45f}, {0.25f, 0.8f}}, 0.09f),
          kLauncher, vec2(0.0f), 10);
    GameObject& fist = scene.CreateObject("Fist", &armR.transform());
    fist.transform().SetLocalPosition(vec3(0.25f, 0.95f, 0.0f));
    Decal(fist.transform(), "Knuckles", SpriteFactory::RegularPolygonOutline(4, 0.3f, 0.08f, 45.0f),
          kLauncher, vec2(0.0f), 11);
    GameObject& strike = scene.CreateObject("Strike", &fist.transform());
    auto& strikeCircle = strike.AddComponent<CircleCollider2D>();
    strikeCircle.SetRadius(0.7f);
    strikeCircle.SetIsTrigger(true);
    auto& strikeStun = strike.AddComponent<StunScript>();
    strikeStun.length = v.fist.length;
    strikeStun.damage = v.fist.damage;
    strikeStun.force = v.fist.force;
    Decal(strike.transform(), "Swing", SpriteFactory::Glow(0.9f, 2.0f),
          vec4(1.0f, 1.0f, 1.0f, 0.5f), vec2(0.0f), 9);
    strike.SetActive(false);

    GameObject& armL = scene.CreateObject("ArmL", &root.transform());
    armL.transform().SetLocalPosition(vec3(-0.95f, 0.15f, 0.0f));
    Decal(armL.transform(), "Tube", SpriteFactory::RoundedRect(vec2(0.28f, 0.9f), 0.1f), kLauncher,
          vec2(-0.1f, 0.45f), 10);
    GameObject& mouth = scene.CreateObject("ThrowPoint", &armL.transform());
    mouth.transform().SetLocalPosition(vec3(-0.1f, 1.05f, 0.0f));
    l.throwPoint = &mouth.transform();

    // Its joints and its core are the only ways in.
    SpriteRenderer& jointL =
        LitCore(root.transform(), "JointL", vec2(-0.95f, 0.15f), 0.26f, kJointHot);
    HitPart(root.transform(), "JointLHit", vec2(-0.95f, 0.15f), &shm, jointL, 0.28f);
    SpriteRenderer& jointR =
        LitCore(root.transform(), "JointR", vec2(0.95f, 0.15f), 0.26f, kJointHot);
    HitPart(root.transform(), "JointRHit", vec2(0.95f, 0.15f), &shm, jointR, 0.28f);
    SpriteRenderer& core = LitCore(root.transform(), "Core", vec2(0.0f, -0.95f), 0.24f, kJointHot);
    HitPart(root.transform(), "CoreHit", vec2(0.0f, -0.95f), &shm, core, 0.26f);

    static const Prefab burst = DeathBurst();
    l.deathParticles = burst;
    Cues(root);
}

// --- white blood cell ------------------------------------------------------------------

std::shared_ptr<const AnimatorController> CellController(float every) {
    // Swells, its nucleus glowing ever brighter (the warning), then bursts.
    auto swell = std::make_shared<AnimationClip>("cell swell", every, true);
    const float tell = std::max(every - 1.5f, every * 0.5f);
    swell
        ->Curve("Membrane", AnimatedProperty::ScaleX,
                Keys({{0.0f, 0.9f}, {every * 0.5f, 1.02f}, {every - 0.05f, 1.22f}, {every, 0.9f}}))
        .Curve("Membrane", AnimatedProperty::ScaleY,
               Keys({{0.0f, 0.9f}, {every * 0.5f, 1.06f}, {every - 0.05f, 1.18f}, {every, 0.9f}}))
        .Curve("Nucleus", AnimatedProperty::RotationZ,
               AnimationCurve::Linear(0.0f, 0.0f, every, 90.0f))
        .Curve("Nucleus/Glow", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.2f}, {tell, 0.3f}, {every - 0.05f, 1.0f}, {every, 0.2f}}))
        .Event(every - 0.02f, "Cue", kCueBurst)
        .Event(every - 0.02f, "SpawnEnemy");
    auto death = std::make_shared<AnimationClip>("cell death", 0.5f, false);
    const AnimationCurve pop = Keys({{0.0f, 1.0f}, {0.1f, 1.3f}, {0.5f, 0.0f}});
    death->Curve("Membrane", AnimatedProperty::ScaleX, pop)
        .Curve("Membrane", AnimatedProperty::ScaleY, pop)
        .Curve("Nucleus", AnimatedProperty::ScaleX, pop)
        .Curve("Nucleus", AnimatedProperty::ScaleY, pop)
        .Event(0.0f, "Cue", kCueBurst)
        .Event(0.5f, "DestroyCell");
    AnimatorControllerBuilder b;
    b.Trigger("death");
    b.State("swell", swell);
    b.State("death", death);
    b.DefaultState("swell");
    b.AnyState("death").WhenTrigger("death");
    return b.Build();
}

void BuildWhiteBloodCell(GameObject& root) {
    const ArmouredValues::Cell& v = ArmouredValues::Shipped().whiteBloodCell;
    root.tag = "ENEMY";
    root.SetLayer(LayerMask::NameToLayer("enemies"));
    root.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    root.AddComponent<CircleCollider2D>().SetRadius(1.0f);
    Scene& scene = root.scene();
    GameObject& membrane = scene.CreateObject("Membrane", &root.transform());
    Decal(membrane.transform(), "Plasma", SpriteFactory::Glow(1.5f, 1.6f), vec4(vec3(kCell), 0.3f),
          vec2(0.0f), 8);
    auto& skin = Decal(membrane.transform(), "Skin", Outline(StarPoints(11, 0.95f, 1.07f), 0.08f),
                       kCell, vec2(0.0f), 10);
    GameObject& nucleus = scene.CreateObject("Nucleus", &root.transform());
    Decal(nucleus.transform(), "Glow", SpriteFactory::Glow(0.9f, 2.0f), vec4(vec3(kNucleus), 0.3f),
          vec2(0.0f), 9);
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 2.0943951f;
        Decal(nucleus.transform(), "Lobe", SpriteFactory::Ring(0.2f, 0.05f), kNucleus,
              vec2(std::cos(a), std::sin(a)) * 0.22f, 11);
    }
    auto& shm = Health(root, v.core);
    const ArmouredValues& all = ArmouredValues::Shipped();
    auto& d = root.AddComponent<Damager>();
    d.vitleOrgan = true;
    d.shm = &shm;
    d.vitalParticles = all.vitalParticles;
    d.nonVitalParticles = all.nonVitalParticles;
    root.AddComponent<HitFlash>().rend = &skin;

    auto& cell = root.AddComponent<WhiteBloodCell>();
    cell.shm = &shm;
    // What comes out where the scene has no random wave to say.
    cell.spawnPool = {"runner", "runner", "tick"};
    auto& anim = root.AddComponent<Animator>();
    static const auto controller = CellController(v.burstEvery);
    anim.SetController(controller);
    auto& restarter = root.AddComponent<AnimatorRestarter>();
    restarter.anim = &anim;
    restarter.KeepRestLook(membrane.transform());
    restarter.KeepRestLook(nucleus.transform());
    cell.myAnim = &anim;
    Cues(root);
}

// --- acid shooter ----------------------------------------------------------------------

void BuildAcidShooter(GameObject& root) {
    const ArmouredValues::Acid& v = ArmouredValues::Shipped().acidShooter;
    Decal(root.transform(), "Pod", SpriteFactory::RegularPolygonOutline(6, 0.55f, 0.08f), kAcid,
          vec2(0.0f), 10);
    Decal(root.transform(), "Halo", SpriteFactory::Glow(1.0f, 2.2f), vec4(vec3(kAcid), 0.25f),
          vec2(0.0f), 8);
    GameObject& turret = root.scene().CreateObject("Turret", &root.transform());
    GameObject& nozzle = root.scene().CreateObject("Nozzle", &turret.transform());
    nozzle.transform().SetLocalPosition(vec3(0.0f, 0.45f, 0.0f));
    Decal(nozzle.transform(), "Barrel", SpriteFactory::RoundedRect(vec2(0.3f, 0.45f), 0.12f), kAcid,
          vec2(0.0f), 11);
    auto& glow = Decal(nozzle.transform(), "Glow", SpriteFactory::Glow(0.7f, 2.0f),
                       vec4(0.8f, 1.0f, 0.4f, 0.15f), vec2(0.0f, 0.15f), 12);
    auto& shooter = root.AddComponent<AcidShooter>();
    shooter.fireRate = v.fireRate;
    shooter.bulletSpread = v.bulletSpread;
    shooter.bulletSpeed = v.bulletSpeed;
    shooter.bulletColour = v.bulletColour;
    auto& warning = root.AddComponent<AcidWarning>();
    warning.shooter = &shooter;
    warning.turret = &turret.transform();
    warning.nozzle = &nozzle.transform();
    warning.glow = &glow;
    warning.warnSeconds = v.warnSeconds;
    AudioSource& gurgle = Source(root, 0.5f);
    gurgle.clip = Clip("acidGurgle");
    warning.gurgle = &gurgle;
    AudioSource& spit = Source(root, 0.6f);
    spit.clip = Clip("acidSpit");
    warning.spit = &spit;
}

// --- circular shield -------------------------------------------------------------------

void BuildCircSheild(GameObject& root) {
    GameObject& shield = root.scene().CreateObject("Sheild", &root.transform());
    shield.tag = "SHEILD";
    shield.SetLayer(LayerMask::NameToLayer("enemies"));
    shield.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    shield.AddComponent<CircleCollider2D>().SetRadius(1.3f);
    auto& ring = shield.AddComponent<SpriteRenderer>();
    ring.sprite = &SpriteFactory::Ring(1.3f, 0.12f);
    ring.additive = true;
    ring.sortingOrder = 12;
    shield.AddComponent<circSheild>().rend = &ring;
    Decal(root.transform(), "Emitter", SpriteFactory::RegularPolygonOutline(3, 0.3f, 0.07f),
          vec4(0.7f, 0.3f, 1.0f, 1.0f), vec2(0.0f), 11);
    Decal(root.transform(), "Glow", SpriteFactory::Glow(1.6f, 2.5f), vec4(0.6f, 0.0f, 1.0f, 0.2f),
          vec2(0.0f), 8);
}

template <void (*Build)(GameObject&)>
const Prefab& Named(const char* name) {
    static const Prefab prefab{name, Build};
    return prefab;
}

}  // namespace

const Prefab& ImpalerTemplate() {
    return Named<BuildImpaler>("impaler");
}
const Prefab& LauncherTemplate() {
    return Named<BuildLauncher>("launcher");
}
const Prefab& WhiteBloodCellTemplate() {
    return Named<BuildWhiteBloodCell>("white blood cell");
}
const Prefab& AcidShooterTemplate() {
    return Named<BuildAcidShooter>("acid shooter");
}
const Prefab& CircSheildTemplate() {
    return Named<BuildCircSheild>("circular shield");
}

const std::vector<const Prefab*>& ArmouredTemplates() {
    static const std::vector<const Prefab*> all{&ImpalerTemplate(), &LauncherTemplate(),
                                                &WhiteBloodCellTemplate(), &AcidShooterTemplate(),
                                                &CircSheildTemplate()};
    return all;
}

const std::vector<std::string>& ArmouredClipNames() {
    // "shock" and "grenadeLauncher" are checked with the roster's and the sound list's.
    static const std::vector<std::string> names{"swoosh",     "beamWarn",   "beamFire", "cellBurst",
                                                "armourPing", "acidGurgle", "acidSpit"};
    return names;
}

}  // namespace soul
