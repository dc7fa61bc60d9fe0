/*
 * Builds the damage volumes that are not shots, plus the spark spray for shield hits. Each getter
 * keeps one static prefab, made on first call, around a builder that fills a given root with
 * colliders, sprites and behaviour. The two explosions share BuildBlast and then tune the
 * component it returns. Timing lives in the animation clips: an event ends a blast, and a float
 * curve feeds the kamikaze charge. Curves reach their parts by child name, so a renamed part needs
 * its curves renamed too.
 */
#include "content/projectiles/BlastTemplates.h"

#include <memory>

#include "content/projectiles/ShortLived.h"
#include "content/projectiles/VolumeParts.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "ship/BladeScript.h"
#include "ship/Explosion.h"
#include "ship/KamikazeShell.h"
#include "ship/ToxicCloud.h"

namespace soul {
namespace {

using namespace platform;
using namespace volumes;

// What differs between blasts to look at. The radius sizes the collider, the flash, the ring and
// the spread of the sparks, so one number keeps picture and damage area in step.
struct BlastLook {
    float radius;
    float length;  // seconds the blast stays out and hurts
    vec4 ring, flash, sparks;
    int sparkCount;
};

/// A blast: the damage volume on a child (as the explosion expects), its shock ring and
/// flash under it so its animation drives them, its sound, and sparks flung from the root.
Explosion& BuildBlast(GameObject& root, const BlastLook& look) {
    GameObject& blast = root.scene().CreateObject("Blast", &root.transform());
    KinematicBody(blast);
    auto& circle = blast.AddComponent<CircleCollider2D>();
    circle.SetRadius(look.radius);
    circle.SetIsTrigger(true);
    auto& sound = blast.AddComponent<AudioSource>();
    sound.clip = AudioClipLibrary::shared().Find("bigBlast");
    sound.playOnAwake = true;
    // Under the effects' volume setting like every other effect.
    sound.outputAudioMixerGroup = AudioMixer::main().FindGroup("sfx");
    sound.volume = 0.6f;
    // The ring's scale follows the diameter: with radius 2.5 this is 5, and the ring grows from
    // 1.5 to 5.5, ending slightly past the collider's edge.
    const float across = look.radius * 2.0f;
    Look(blast, "Flash", SpriteFactory::Glow(look.radius, 1.5f), look.flash, 20);
    Look(blast, "Ring", BurstRing(), look.ring, 21);
    // Played on the blast child, not the root, so "Ring" and "Flash" are names of that child's own
    // children.
    auto clip = std::make_shared<AnimationClip>("blast", look.length);
    clip->Curve("Ring", AnimatedProperty::ScaleX,
                AnimationCurve::EaseInOut(0, across * 0.3f, look.length, across * 1.1f));
    clip->Curve("Ring", AnimatedProperty::ScaleY,
                AnimationCurve::EaseInOut(0, across * 0.3f, look.length, across * 1.1f));
    clip->Curve("Ring", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, look.length, 0));
    // Starts from the flash's own alpha to avoid a jump on the first frame, and is gone at 60
    // percent of the blast: 0.27 s of the grenade's 0.45 s.
    clip->Curve("Flash", AnimatedProperty::ColorA,
                AnimationCurve::Linear(0, look.flash.a, look.length * 0.6f, 0));
    // Sits at the very end of the clip, so the ring has faded to nothing when the blast is told to
    // go.
    clip->Event(look.length, "Destroy");
    PlayOnce(blast, clip);
    // The first range scales with the radius, so bigger blasts throw wider: 7.5 to 20 for the
    // grenade, 3 to 8 for the kamikaze.
    Sparks(root, "Sparks", look.sparkCount, {look.radius * 3.0f, look.radius * 8.0f}, {0.2f, 0.55f},
           {0.2f, 0.5f}, look.sparks);
    // Handed back so that the caller can set damage and knockback.
    return blast.AddComponent<Explosion>();
}

void BuildGrenadeExplosion(GameObject& root) {
    Explosion& e =
        BuildBlast(root, {2.5f, 0.45f, vec4(0.4f, 1.0f, 0.9f, 1.0f), vec4(0.8f, 1.0f, 0.95f, 0.8f),
                          vec4(0.5f, 1.0f, 0.9f, 1.0f), 36});
    e.maxDamage = 6.0f;
    e.knockback = 25.0f;
}

void BuildKamikazeExplosion(GameObject& root) {
    Explosion& e =
        BuildBlast(root, {1.0f, 0.55f, vec4(1.0f, 0.6f, 0.2f, 1.0f), vec4(1.0f, 0.95f, 0.8f, 0.9f),
                          vec4(1.0f, 0.75f, 0.3f, 1.0f), 48});
    // Only the knockback is set here; maxDamage keeps the component's own default.
    e.knockback = 35.0f;
}

constexpr float kChargeTime = 1.2f;

void BuildKamikazeShell(GameObject& root) {
    Look(root, "Glow", SpriteFactory::Glow(0.8f, 1.8f), vec4(1.0f, 0.6f, 0.2f, 0.6f), 18);
    Look(root, "Orb", SpriteFactory::RegularPolygonOutline(8, 0.35f, 0.07f),
         vec4(1.0f, 0.85f, 0.4f, 1.0f), 19);
    auto& shell = root.AddComponent<KamikazeShell>();
    shell.maxSize = 5.0f;
    auto charge = std::make_shared<AnimationClip>("charge", kChargeTime);
    // The empty path aims the curve at the root itself, where the shell sits. Power climbs evenly,
    // so 0.6 s into the charge it is 0.5.
    charge->FloatCurve("", "power", AnimationCurve::Linear(0, 0, kChargeTime, 1));
    // Both parts swell evenly over the same time as the power, so size shows charge: scale is 0.4
    // + 0.9 * power, or 0.85 at half power.
    for (const char* part : {"Glow", "Orb"}) {
        charge->Curve(part, AnimatedProperty::ScaleX,
                      AnimationCurve::Linear(0, 0.4f, kChargeTime, 1.3f));
        charge->Curve(part, AnimatedProperty::ScaleY,
                      AnimationCurve::Linear(0, 0.4f, kChargeTime, 1.3f));
    }
    PlayOnce(root, charge);
}

void BuildClaymoreBlade(GameObject& root) {
    auto& body = KinematicBody(root);
    GameObject& blade = root.scene().CreateObject("Blade", &root.transform());
    // From just ahead of the hull; its scale stretches it along +y.
    blade.transform().SetLocalPosition(vec3(0.0f, 0.55f, 0.0f));
    auto& box = blade.AddComponent<BoxCollider2D>();
    box.SetSize(vec2(0.35f, 1.0f));
    // Shifted by half its length so the box runs from 0 to 1 above the pivot. Stretching the blade
    // in y then moves only the far end: at scale 3 it reaches from 0.55 to 3.55 ahead of the root.
    box.SetOffset(vec2(0.0f, 0.5f));
    box.SetIsTrigger(true);
    auto& glow = Look(blade, "Glow", SpriteFactory::RoundedRect(vec2(0.5f, 1.1f), 0.2f),
                      vec4(0.55f, 0.6f, 1.0f, 0.45f), 16);
    // The same half-unit shift as the box, so the glow stretches along with it.
    glow.transform().SetLocalPosition(vec3(0.0f, 0.5f, 0.0f));
    Look(blade, "Edge", SpriteFactory::Polygon({{-0.1f, 0.0f}, {0.1f, 0.0f}, {0.0f, 1.0f}}),
         vec4(0.85f, 0.9f, 1.0f, 1.0f), 17);
    auto& script = root.AddComponent<BladeScript>();
    // The body is on the root while the trigger is on the blade child, so the script is given
    // both.
    script.rb = &body;
    script.blade = &blade;
}

void BuildToxicCloud(GameObject& root) {
    auto& circle = root.AddComponent<CircleCollider2D>();
    circle.SetRadius(2.2f);
    circle.SetIsTrigger(true);
    // Reaches a little past the trigger's 2.2, so the cloud's edge is already faint where it
    // starts to act.
    Look(root, "Haze", SpriteFactory::Glow(2.4f, 1.2f), vec4(0.35f, 1.0f, 0.3f, 0.28f), 5);
    GameObject& fumes = root.scene().CreateObject("Fumes", &root.transform());
    auto& ps = fumes.AddComponent<ParticleSystem>();
    ps.looping = true;
    // At 14 a second and lifetimes of 1 to 2 s, about 21 puffs are in the air at once, 28 at the
    // most.
    ps.rateOverTime = 14.0f;
    ps.shape = ParticleShape::Circle;
    ps.shapeRadius = 1.8f;
    ps.startSpeed = {0.1f, 0.6f};
    ps.startSize = {0.8f, 1.6f};
    ps.startLifetime = {1.0f, 2.0f};
    ps.startColor = vec4(0.45f, 1.0f, 0.35f, 0.35f);
    ps.colorOverLifetime = true;
    ps.colorOverLifetimeStart = vec4(1.0f);
    // Only the alpha falls, so a puff thins out without changing its tint.
    ps.colorOverLifetimeEnd = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps.sortingOrder = 6;
    root.AddComponent<ToxicCloud>();
}

void BuildShieldSpark(GameObject& root) {
    Sparks(root, "Sparks", 14, {4.0f, 10.0f}, {0.12f, 0.3f}, {0.12f, 0.3f},
           vec4(0.6f, 0.85f, 1.0f, 1.0f));
    // Longer than the 0.3 at which both short spark ranges end, so the object outlasts its last
    // spark.
    root.AddComponent<ShortLived>().seconds = 0.4f;
}

}  // namespace

const Prefab& GrenadeExplosionTemplate() {
    static const Prefab prefab{"grenade-explosion", BuildGrenadeExplosion};
    return prefab;
}

const Prefab& KamikazeExplosionTemplate() {
    static const Prefab prefab{"kamikaze-explosion", BuildKamikazeExplosion};
    return prefab;
}

const Prefab& KamikazeShellTemplate() {
    static const Prefab prefab{"kamikaze-shell", BuildKamikazeShell};
    return prefab;
}

const Prefab& ClaymoreBladeTemplate() {
    static const Prefab prefab{"claymore-blade", BuildClaymoreBlade};
    return prefab;
}

const Prefab& ToxicCloudTemplate() {
    static const Prefab prefab{"toxic-cloud", BuildToxicCloud};
    return prefab;
}

const Prefab& ShieldSparkTemplate() {
    static const Prefab prefab{"sheild-hit", BuildShieldSpark};
    return prefab;
}

}  // namespace soul
