#include "content/ship/PerkObjects.h"

#include "content/enemies/EnemyTemplates.h"
#include "content/projectiles/BlastTemplates.h"
#include "content/ship/ShipPieces.h"

#include <memory>

#include "economy/PerkManager.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteFactory.h"
#include "ship/AutoTurret.h"
#include "ship/SpinningTurret.h"

namespace soul {
namespace {

using namespace platform;

constexpr vec4 kLime{0.7f, 1.0f, 0.3f, 1.0f};
constexpr vec4 kGold{1.0f, 0.78f, 0.3f, 1.0f};
constexpr vec4 kHot{1.0f, 1.0f, 0.9f, 1.0f};
// The pods' own hues, for their shots.
constexpr float kLimeHue = 0.23f;
constexpr float kGoldHue = 0.11f;
/// Game seconds between the spinning turret's fans.
constexpr float kFanEvery = 0.7f;
constexpr float kRecoil = 0.25f;

AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

StatsHolder::weaponStats FanShot() {
    StatsHolder::weaponStats s;
    s.damage = 0.8f;
    s.piercing = 1;
    s.range = 0.55f;
    s.shotSpeed = 17.0f;
    s.knockback = 4.0f;
    s.defaultSize = vec3(0.22f, 0.22f, 1.0f);
    s.explosionSize = vec3(0.6f, 0.6f, 1.0f);
    return s;
}

StatsHolder::weaponStats SlugShot() {
    // One careful shot every five seconds: heavy enough to end what it meets.
    StatsHolder::weaponStats s;
    s.damage = 6.0f;
    s.piercing = 3;
    s.range = 1.2f;
    s.shotSpeed = 34.0f;
    s.knockback = 20.0f;
    s.timeStop = 0.05f;
    s.defaultSize = vec3(0.5f, 0.5f, 1.0f);
    s.explosionSize = vec3(1.5f, 1.5f, 1.0f);
    return s;
}

std::shared_ptr<const AnimatorController> FanController() {
    auto spin = std::make_shared<AnimationClip>("turret fan", kFanEvery, true);
    const float at = kFanEvery * 0.5f;
    spin->Curve("Pod/Flash", AnimatedProperty::ColorA,
                Keys({{0.0f, 0.0f}, {at - 0.01f, 0.0f}, {at, 1.0f}, {at + 0.15f, 0.0f}}))
        .Curve("Pod/Hub", AnimatedProperty::RotationZ, Keys({{0.0f, 0.0f}, {kFanEvery, -120.0f}}))
        .Event(at, "Shoot");
    AnimatorControllerBuilder b;
    b.State("spin", spin);
    return b.Build();
}

void BuildSpinningTurret(GameObject& root) {
    GameObject& pod = Child(root, "Pod", vec3(0.0f, 1.15f, 0.0f));
    Neon(pod, SpriteFactory::Glow(0.75f, 2.2f), vec4(vec3(kLime), 0.35f), 6);
    GameObject& hub = Child(pod, "Hub");
    Neon(hub, SpriteFactory::RegularPolygonOutline(3, 0.34f, 0.08f), kLime, 9);
    for (float turn : {0.0f, SpinningTurret::kFanAngle, -SpinningTurret::kFanAngle}) {
        GameObject& barrel = Child(pod, "Barrel");
        barrel.transform().SetLocalRotation(QuatZ(turn));
        Neon(barrel, SpriteFactory::Stroke({{0.0f, 0.16f}, {0.0f, 0.58f}}, 0.08f, false), kLime, 8);
    }
    GameObject& flash = Child(pod, "Flash", vec3(0.0f, 0.58f, 0.0f));
    Neon(flash, SpriteFactory::Glow(0.4f, 2.0f), vec4(vec3(kHot), 0.0f), 10);
    GameObject& tip = Child(pod, "Tip", vec3(0.0f, 0.58f, 0.0f));

    auto& sound = root.AddComponent<AudioSource>();
    sound.clip = AudioClipLibrary::shared().Find("Laser");
    sound.pitch = 1.45f;
    sound.volume = 0.22f;
    sound.outputAudioMixerGroup = AudioMixer::main().FindGroup("sfx");

    auto& turret = root.AddComponent<SpinningTurret>();
    turret.turretStats = FanShot();
    turret.shotHue = kLimeHue;
    turret.tip = &tip.transform();
    turret.gunSound = &sound;
    static const std::shared_ptr<const AnimatorController> controller = FanController();
    root.AddComponent<Animator>().SetController(controller);
}

std::shared_ptr<const AnimatorController> SlugController() {
    auto idle = std::make_shared<AnimationClip>("turret idle", 1.2f, true);
    idle->Curve("Pod/Sight", AnimatedProperty::ColorA,
                Keys({{0.0f, 0.12f}, {0.6f, 0.22f}, {1.2f, 0.12f}}));
    auto fire = std::make_shared<AnimationClip>("turret fire", kRecoil, false);
    fire->Curve("Pod/Barrel", AnimatedProperty::PositionY, Keys({{0.0f, -0.18f}, {kRecoil, 0.0f}}))
        .Curve("Pod/Flash", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.12f, 0.0f}}))
        .Curve("Pod/Sight", AnimatedProperty::ColorA, Keys({{0.0f, 0.7f}, {kRecoil, 0.12f}}));
    AnimatorControllerBuilder b;
    b.Trigger("fire");
    b.State("idle", idle);
    b.State("fire", fire);
    b.AnyState("fire").WhenTrigger("fire").ToSelf();
    b.Transition("fire", "idle").AtExitTime(1.0f);
    return b.Build();
}

void BuildAutoTurret(GameObject& root) {
    GameObject& pod = Child(root, "Pod", vec3(0.0f, 1.05f, 0.0f));
    Neon(pod, SpriteFactory::Glow(0.7f, 2.2f), vec4(vec3(kGold), 0.35f), 6);
    GameObject& body = Child(pod, "Body");
    Neon(body, SpriteFactory::RegularPolygonOutline(4, 0.32f, 0.08f), kGold, 9);
    Neon(body, SpriteFactory::Circle(0.09f), kHot, 10);
    GameObject& barrel = Child(pod, "Barrel");
    Neon(barrel, SpriteFactory::Stroke({{0.0f, 0.26f}, {0.0f, 0.78f}}, 0.12f, false), kGold, 8);
    // A faint sight line ahead of the barrel: where the next shot goes.
    GameObject& sight = Child(pod, "Sight");
    Neon(sight, SpriteFactory::Stroke({{0.0f, 0.95f}, {0.0f, 5.0f}}, 0.05f, false),
         vec4(vec3(kGold), 0.18f), 5);
    GameObject& flash = Child(pod, "Flash", vec3(0.0f, 0.78f, 0.0f));
    Neon(flash, SpriteFactory::Glow(0.55f, 2.0f), vec4(vec3(kHot), 0.0f), 10);
    GameObject& tip = Child(pod, "Tip", vec3(0.0f, 0.78f, 0.0f));

    auto& anim = root.AddComponent<Animator>();
    static const std::shared_ptr<const AnimatorController> controller = SlugController();
    anim.SetController(controller);
    auto& turret = root.AddComponent<AutoTurret>();
    turret.myAnim = &anim;
    turret.tip = &tip.transform();
    turret.turretStats = SlugShot();
    turret.shotHue = kGoldHue;
}

}  // namespace

const Prefab& SpinningTurretTemplate() {
    static const Prefab prefab{"spinning turret", BuildSpinningTurret};
    return prefab;
}

const Prefab& AutoTurretTemplate() {
    static const Prefab prefab{"precision turret", BuildAutoTurret};
    return prefab;
}

void AddOneShotTemplates(PerkManager& registry) {
    registry.mace = MacePerkTemplate();
    registry.precisionTurret = AutoTurretTemplate();
    registry.spinningTurret = SpinningTurretTemplate();
    registry.toxicCloud = ToxicCloudTemplate();
}

void AddPerkRegistry(Scene& scene) {
    auto& perks = scene.CreateObject("PerkManager").AddComponent<PerkManager>();
    perks.arcadeMode = true;
    perks.perks = PerkManager::ShippedPerks();
    AddOneShotTemplates(perks);
}

}  // namespace soul
