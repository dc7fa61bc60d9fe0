#include "content/projectiles/ProjectileTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/projectiles/BlastTemplates.h"
#include "content/projectiles/Drift.h"
#include "content/projectiles/ShotColours.h"
#include "content/projectiles/VolumeParts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "ship/Bullet.h"
#include "ship/FlameCollider.h"
#include "ship/Grenade.h"
#include "ship/Projectile.h"
#include "ship/Rail.h"

namespace soul {
namespace {

using namespace platform;
using namespace volumes;

using Clip = std::shared_ptr<AnimationClip>;

constexpr vec4 kShipPink{1.0f, 0.4f, 0.85f, 1.0f};
// Seconds the ring takes to swell and fade, and so the delay between the start of the burst and
// the shot's return.
constexpr float kBurst = 0.18f;

/// The looping flight: the streak shows, the burst waits.
Clip FlightClip(const char* name) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
    // Both parts are set, not just the streak, because a reused shot comes back as its burst left
    // it: streak off, ring on.
    clip->ActiveKeys("Streak", {{0.0f, true}});
    clip->ActiveKeys("Burst", {{0.0f, false}});
    return clip;
}

/// The streak goes out, a ring swells and fades, then `end` returns the shot to its pool.
Clip BurstClip(const char* name, const char* end) {
    auto clip = std::make_shared<AnimationClip>(name, kBurst);
    clip->ActiveKeys("Streak", {{0.0f, false}});
    clip->ActiveKeys("Burst", {{0.0f, true}});
    clip->Curve("Burst", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 0.5f, kBurst, 1.4f));
    clip->Curve("Burst", AnimatedProperty::ScaleY, AnimationCurve::Linear(0, 0.5f, kBurst, 1.4f));
    clip->Curve("Burst", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1.0f, kBurst, 0.0f));
    // Placed on the clip's last moment so the shot is not withdrawn while its ring still shows.
    // The string must name a method of the shot's component.
    clip->Event(kBurst, end);
    return clip;
}

/// A bright head at the pivot with a tail that thins and fades toward -y.
const Sprite& StreakSprite() {
    static constexpr float kHead = 0.45f, kTail = -2.6f, kWidth = 0.3f;
    return SpriteFactory::Bake("bullet streak", vec2(-0.4f, kTail - 0.1f),
                               vec2(0.4f, kHead + 0.35f), 64.0f, [](vec2 p) {
                                   // The nearest point on the streak's axis; clamping it to the
                                   // ends gives the shape a round head and a round tail.
                                   const float along = std::clamp(p.y, kTail, kHead);
                                   // Runs from 0 at the tail to 1 at the head, over 3.05 units.
                                   const float t = (along - kTail) / (kHead - kTail);
                                   // The tail keeps 35 percent of the width: radius 0.105 there,
                                   // 0.3 at the head.
                                   const float r = kWidth * (0.35f + 0.65f * t);
                                   const float d = glm::length(p - vec2(0.0f, along)) - r;
                                   // Softens the rim over 0.06 units: full at 0.03 inside, half on
                                   // the rim, nothing at 0.03 outside.
                                   const float edge = std::clamp(0.5f - d / 0.06f, 0.0f, 1.0f);
                                   // Outside the rim a glow starts at 0.4 and drops to about a
                                   // third of that every 0.11 units; the clamp to zero keeps it
                                   // from growing inside.
                                   const float halo = std::exp(-std::max(d, 0.0f) * 9.0f) * 0.4f;
                                   // Takes the stronger of body and glow, then fades by the square
                                   // of t, so halfway along the streak only a quarter of the
                                   // opacity is left.
                                   return vec4(1, 1, 1, std::max(edge, halo) * t * t);
                               });
}

/// Shots of one side pass through each other: hundreds of them would otherwise spend the
/// physics step reporting pairs nothing answers.
void OnOwnLayerPassingThrough(GameObject& root, const char* layerName) {
    const int layer = LayerMask::NameToLayer(layerName);
    root.SetLayer(layer);
    // This runs for every shot built, but the layer rule is global, so it is written only if it is
    // not yet in force.
    if (!Physics2D::GetIgnoreLayerCollision(layer, layer))
        Physics2D::IgnoreLayerCollision(layer, layer);
}

void BuildBullet(GameObject& root) {
    root.tag = "BULLET";
    OnOwnLayerPassingThrough(root, "bullets");
    auto& body = KinematicBody(root);
    auto& circle = root.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetIsTrigger(true);
    GameObject& streak = root.scene().CreateObject("Streak", &root.transform());
    Look(streak, "Glow", SpriteFactory::Glow(0.9f, 2.0f), vec4(1.0f, 0.35f, 0.8f, 0.65f), 11);
    // Pointing the way it flies (+y), its tail fading behind it, with a white-hot head.
    Look(streak, "Body", StreakSprite(), kShipPink, 12);
    Look(streak, "Core", SpriteFactory::Stroke({{0, -0.25f}, {0, 0.4f}}, 0.26f, false),
         vec4(1.0f, 0.92f, 1.0f, 1.0f), 13);
    Look(root, "Burst", BurstRing(), kShipPink, 13);
    auto& bullet = root.AddComponent<Bullet>();
    bullet.rbe = &body;
    bullet.myAnim =
        &FlyThenBurst(root, FlightClip("bullet fly"), BurstClip("bullet burst", "DestroyBullet"));
    bullet.sheildHit = &ShieldSparkTemplate();
    root.AddComponent<ShotColours>();
}

void BuildEnemyShot(GameObject& root) {
    OnOwnLayerPassingThrough(root, "enemybullet");
    auto& body = KinematicBody(root);
    auto& circle = root.AddComponent<CircleCollider2D>();
    // Barely larger than the 0.2 orb, so an enemy shot hits about where it is seen to.
    circle.SetRadius(0.22f);
    circle.SetIsTrigger(true);
    GameObject& streak = root.scene().CreateObject("Streak", &root.transform());
    Look(streak, "Glow", SpriteFactory::Glow(0.6f, 1.6f), vec4(1.0f, 0.45f, 0.3f, 0.55f), 14);
    auto& orb = Look(streak, "Orb", SpriteFactory::Circle(0.2f), vec4(1.0f, 0.3f, 0.2f, 1.0f), 15);
    Look(streak, "Heart", SpriteFactory::Circle(0.09f), vec4(1.0f, 0.95f, 0.85f, 1.0f), 16);
    Look(root, "Burst", BurstRing(), vec4(1.0f, 0.55f, 0.35f, 1.0f), 16);
    auto& shot = root.AddComponent<Projectile>();
    shot.myRb = &body;
    // The component is given the orb alone, not the glow or the heart.
    shot.myRend = &orb;
    shot.myAnim =
        &FlyThenBurst(root, FlightClip("plasma fly"), BurstClip("plasma burst", "DestroyBullet"));
}

/// A grenade: a solid shell that bounces nothing (it bursts on what it meets) and a fuse
/// light blinking four times a second.
void BuildGrenade(GameObject& root, bool enemy) {
    const vec4 shell = enemy ? vec4(1.0f, 0.25f, 0.25f, 1.0f) : vec4(0.3f, 1.0f, 0.9f, 1.0f);
    auto& body = root.AddComponent<Rigidbody2D>();
    // The shell is a solid body, so without this its contacts could set it spinning.
    body.SetFreezeRotation(true);
    auto& circle = root.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.25f);
    // Multiplying by white with alpha 0.45 keeps the side's colour and only makes it fainter.
    Look(root, "Glow", SpriteFactory::Glow(0.7f, 2.0f), shell * vec4(1, 1, 1, 0.45f), 12);
    Look(root, "Shell", SpriteFactory::RegularPolygonOutline(6, 0.26f, 0.07f), shell, 13);
    Look(root, "Fuse", SpriteFactory::Circle(0.1f), vec4(1.0f, 0.95f, 0.6f, 1.0f), 14);
    auto blink = std::make_shared<AnimationClip>("fuse blink", 0.25f, true);
    // Starts and ends at full alpha, so the loop repeats without a jump; the dip to 0.15 comes
    // about halfway.
    blink->Curve("Fuse", AnimatedProperty::ColorA,
                 AnimationCurve({{0.0f, 1.0f, 0, 0}, {0.12f, 0.15f, 0, 0}, {0.25f, 1.0f, 0, 0}}));
    PlayOnce(root, blink);
    auto& grenade = root.AddComponent<Grenade>();
    grenade.myRB = &body;
    grenade.enemy = enemy;
    grenade.speed = enemy ? 8.0f : 14.0f;
    // Shares the enemy shots' layer, so once an enemy shot has been built and made that layer
    // ignore itself, enemy grenades pass through such shots too. The player's grenade keeps the
    // layer its root already has.
    if (enemy) root.SetLayer(LayerMask::NameToLayer("enemybullet"));
}

void BuildFlame(GameObject& root) {
    auto& body = KinematicBody(root);
    auto& circle = root.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetIsTrigger(true);
    Look(root, "Heat", SpriteFactory::Glow(0.7f, 1.1f), vec4(1.0f, 0.55f, 0.1f, 1.0f), 12);
    Look(root, "Core", SpriteFactory::Glow(0.38f, 1.3f), vec4(1.0f, 0.95f, 0.55f, 1.0f), 13);
    auto& flame = root.AddComponent<FlameCollider>();
    flame.startSize = vec2(0.6f);
    flame.endSize = vec2(2.6f);
    flame.lifetime = 0.45f;
    // It cools from yellow to a dull red as it spreads.
    auto cool = std::make_shared<AnimationClip>("flame cool", flame.lifetime);
    // The clip's length follows flame.lifetime, but the key times here are written out for 0.45 s;
    // a new lifetime needs them changed as well.
    cool->Curve("Heat", AnimatedProperty::ColorG, AnimationCurve::Linear(0, 0.55f, 0.45f, 0.1f));
    cool->Curve("Heat", AnimatedProperty::ColorA,
                AnimationCurve({{0.0f, 1.0f, 0, 0}, {0.25f, 0.85f, 0, 0}, {0.45f, 0.0f, 0, 0}}));
    // The core is out by 0.3 s, leaving the reddening heat alone for the last third.
    cool->Curve("Core", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1.0f, 0.3f, 0.0f));
    PlayOnce(root, cool);
    auto& drift = root.AddComponent<Drift>();
    drift.body = &body;
    // Faster than the ship's dash while burning, so the flame runs ahead of it.
    drift.speed = 24.0f;
    // With this drag a flame covers about 5.9 units in its 0.45 s and has slowed to roughly 6
    // units per second by the end.
    drift.drag = 3.0f;
}

constexpr float kRailLength = 40.0f;
constexpr float kRailFade = 0.35f;

void BuildRail(GameObject& root) {
    KinematicBody(root);
    auto& box = root.AddComponent<BoxCollider2D>();
    box.SetSize(vec2(0.5f, kRailLength));
    // Centres the box half its length ahead, so it covers 0 to 40 along +y and the root marks the
    // muzzle. It sits on the root, not the beam, so the fading beam does not narrow it.
    box.SetOffset(vec2(0.0f, kRailLength / 2));
    box.SetIsTrigger(true);
    GameObject& beam = root.scene().CreateObject("Beam", &root.transform());
    auto& glow = Look(beam, "Glow", SpriteFactory::White(), vec4(0.4f, 0.9f, 1.0f, 0.45f), 14);
    glow.transform().SetLocalPosition(vec3(0.0f, kRailLength / 2, 0.0f));
    // Same centre and length as the collider; the glow is drawn wider than the 0.5 box and the
    // core much thinner.
    glow.transform().SetLocalScale(vec3(0.7f, kRailLength, 1.0f));
    auto& core = Look(beam, "Core", SpriteFactory::White(), vec4(0.9f, 1.0f, 1.0f, 1.0f), 15);
    core.transform().SetLocalPosition(vec3(0.0f, kRailLength / 2, 0.0f));
    core.transform().SetLocalScale(vec3(0.16f, kRailLength, 1.0f));
    Sparks(root, "Muzzle", 24, {4.0f, 14.0f}, {0.15f, 0.4f}, {0.15f, 0.35f},
           vec4(0.6f, 0.95f, 1.0f, 1.0f));
    auto fade = std::make_shared<AnimationClip>("rail fade", kRailFade);
    // Narrows the parent, so glow and core close in on the axis together: the core goes from 0.16
    // to 0.016 wide.
    fade->Curve("Beam", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 1.0f, kRailFade, 0.1f));
    // The sprites lie one level down, hence the path through "Beam". The start value repeats the
    // glow's own alpha, so the fade begins without a jump.
    fade->Curve("Beam/Glow", AnimatedProperty::ColorA,
                AnimationCurve::Linear(0, 0.45f, kRailFade, 0.0f));
    fade->Curve("Beam/Core", AnimatedProperty::ColorA,
                AnimationCurve::Linear(0, 1.0f, kRailFade, 0.2f));
    // The core still has an alpha of 0.2 here, so it is this event, not the fade, that ends the
    // beam.
    fade->Event(kRailFade, "Destroy");
    PlayOnce(root, fade);
    root.AddComponent<Rail>();
}

}  // namespace

const Prefab& BulletTemplate() {
    static const Prefab prefab{"bullets", BuildBullet};
    return prefab;
}

const Prefab& EnemyShotTemplate() {
    static const Prefab prefab{"projectile", BuildEnemyShot};
    return prefab;
}

const Prefab& GrenadeTemplate() {
    // A prefab's builder takes only the root, so the lambda fixes which side the grenade belongs
    // to.
    static const Prefab prefab{"grenade", [](GameObject& root) { BuildGrenade(root, false); }};
    return prefab;
}

const Prefab& EnemyGrenadeTemplate() {
    static const Prefab prefab{"enemy-grenade", [](GameObject& root) { BuildGrenade(root, true); }};
    return prefab;
}

const Prefab& FlameTemplate() {
    static const Prefab prefab{"flame", BuildFlame};
    return prefab;
}

const Prefab& RailTemplate() {
    static const Prefab prefab{"rails", BuildRail};
    return prefab;
}

}  // namespace soul
