#include "content/bosses/EngineTemplate.h"

#include <map>
#include <memory>
#include <utility>

#include "bosses/engine/EngineThirdForm.h"
#include "bosses/engine/TheEngine.h"
#include "content/TemplateParts.h"
#include "content/bosses/ColourEcho.h"
#include "content/bosses/EngineValues.h"
#include "content/bosses/SnakeTemplate.h"
#include "content/enemies/ClipCues.h"
#include "content/enemies/EyeTemplate.h"
#include "content/enemies/HitFlash.h"
#include "content/enemies/OneShotEffect.h"
#include "content/enemies/RosterParts.h"
#include "content/pools/EffectTemplates.h"
#include "enemies/Damager.h"
#include "enemies/StandaloneHealthManager.h"
#include "enemies/StunScript.h"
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
#include "run/GameChanger.h"

namespace soul {

using namespace platform;

namespace {

constexpr vec4 kCoreHot{1.0f, 0.85f, 0.45f, 1.0f};
constexpr vec4 kFistHot{1.0f, 0.95f, 0.7f, 1.0f};
constexpr vec4 kPinkFlame{1.0f, 0.35f, 0.9f, 0.8f};
constexpr vec4 kRedFlame{1.0f, 0.25f, 0.1f, 0.9f};
constexpr float kArmRest = 0.45f;
constexpr float kArmBack = -0.35f;
constexpr float kArmStrike = 2.7f;

// Clip indices of the machine's cues.
constexpr float kCuePunch = 0.0f;
constexpr float kCueMorph = 1.0f;
constexpr float kCueBlast = 2.0f;

using parts::Clip;
using parts::Hold;
using parts::Keys;
using parts::Source;

/// Every track an animation of the machine drives, at its resting value, so each clip
/// leaves the parts where the next one expects them; a clip overrides what it moves.
class Pose {
  public:
    Pose(const char* name, float length, bool loop) : name_(name), length_(length), loop_(loop) {
        for (const char* side : {"Look/ArmL", "Look/ArmR"}) {
            Set(side, AnimatedProperty::PositionY, Hold(length, kArmRest));
            Set(std::string(side) + "/Glow", AnimatedProperty::ColorA, Hold(length, 0.0f));
            active_[std::string(side) + "/Hit"] = {{0.0f, false}};
        }
        for (const char* gun : {"Look/GunL", "Look/GunR"}) {
            Set(gun, AnimatedProperty::PositionY, Hold(length, 0.0f));
            Set(std::string(gun) + "/Flash", AnimatedProperty::ColorA, Hold(length, 0.0f));
        }
        for (int i = 0; i < 3; ++i) Set(Piston(i), AnimatedProperty::PositionY, Hold(length, 0.0f));
        Set("Look/Core/Glow", AnimatedProperty::ColorA, Hold(length, 0.55f));
        Set("Look/Hatch/DoorL", AnimatedProperty::ScaleX, Hold(length, 1.0f));
        Set("Look/Hatch/DoorR", AnimatedProperty::ScaleX, Hold(length, 1.0f));
        Set("Look/Blades", AnimatedProperty::ColorA, Hold(length, 0.0f));
        Set("Look/Blades", AnimatedProperty::RotationZ, Hold(length, 0.0f));
        Set("Look/Flash", AnimatedProperty::ColorA, Hold(length, 0.0f));
        Set("Look/Flash", AnimatedProperty::ScaleX, Hold(length, 1.0f));
        Set("Look/Flash", AnimatedProperty::ScaleY, Hold(length, 1.0f));
        Set("Look", AnimatedProperty::RotationZ, Hold(length, 0.0f));
        Set("Look", AnimatedProperty::ScaleX, Hold(length, 1.0f));
        Set("Look", AnimatedProperty::ScaleY, Hold(length, 1.0f));
        Set("Look/Exhaust", AnimatedProperty::ScaleY,
            Keys({{0.0f, 1.0f}, {length * 0.5f, 1.3f}, {length, 1.0f}}));
        active_["WhirlHit"] = {{0.0f, false}};
    }

    static std::string Piston(int i) { return "Look/Piston" + std::to_string(i) + "/Rod"; }

    Pose& Set(const std::string& path, AnimatedProperty p, AnimationCurve c) {
        curves_[{path, p}] = std::move(c);
        return *this;
    }
    Pose& Active(const std::string& path, std::vector<StepKey<bool>> keys) {
        active_[path] = std::move(keys);
        return *this;
    }
    Pose& Event(float t, const char* function, float argument) {
        events_.push_back({t, function, argument});
        return *this;
    }
    Pose& Event(float t, const char* function) {
        events_.push_back({t, function, std::nullopt});
        return *this;
    }

    std::shared_ptr<AnimationClip> Build() const {
        auto clip = std::make_shared<AnimationClip>(name_, length_, loop_);
        for (const auto& [key, curve] : curves_) clip->Curve(key.first, key.second, curve);
        for (const auto& [path, keys] : active_) clip->ActiveKeys(path, keys);
        for (const AnimationEvent& e : events_) {
            if (e.argument)
                clip->Event(e.time, e.function, *e.argument);
            else
                clip->Event(e.time, e.function);
        }
        return clip;
    }

  private:
    std::string name_;
    float length_;
    bool loop_;
    std::map<std::pair<std::string, AnimatedProperty>, AnimationCurve> curves_;
    std::map<std::string, std::vector<StepKey<bool>>> active_;
    std::vector<AnimationEvent> events_;
};

std::shared_ptr<AnimationClip> IdleClip() {
    constexpr float len = 1.6f;
    Pose p("engine idle", len, true);
    // The pistons pump in turn: the motor's four strokes in each pass.
    for (int i = 0; i < 3; ++i) {
        std::vector<Keyframe> k;
        const float phase = static_cast<float>(i) * 0.133f;
        for (int s = 0; s <= 4; ++s) {
            const float t = static_cast<float>(s) * 0.4f;
            k.push_back({t, 0.0f});
            if (s < 4) k.push_back({t + 0.1f + phase, -0.28f});
        }
        p.Set(Pose::Piston(i), AnimatedProperty::PositionY, Keys(k));
    }
    p.Set("Look/Core/Glow", AnimatedProperty::ColorA,
          Keys({{0.0f, 0.4f}, {0.8f, 0.8f}, {1.6f, 0.4f}}));
    p.Event(0.0f, "MotorSound", 1.0f);
    return p.Build();
}

std::shared_ptr<AnimationClip> PunchClip(bool left, float windUp) {
    const std::string arm = left ? "Look/ArmL" : "Look/ArmR";
    const float strike = windUp + 0.1f, hold = windUp + 0.25f, len = windUp + 0.5f;
    Pose p(left ? "engine Lpunch" : "engine Rpunch", len, false);
    // Drawn back and glowing first, so the player sees which fist comes and when.
    p.Set(arm, AnimatedProperty::PositionY,
          Keys({{0.0f, kArmRest},
                {windUp, kArmBack},
                {strike, kArmStrike},
                {hold, kArmStrike},
                {len, kArmRest}}));
    p.Set(arm + "/Glow", AnimatedProperty::ColorA,
          Keys({{0.0f, 0.0f}, {windUp, 1.0f}, {hold, 0.8f}, {len, 0.0f}}));
    p.Set("Look", AnimatedProperty::RotationZ,
          Keys({{0.0f, 0.0f},
                {windUp, left ? -8.0f : 8.0f},
                {strike, left ? 6.0f : -6.0f},
                {len, 0.0f}}));
    p.Active(arm + "/Hit", {{0.0f, false}, {windUp, true}, {hold + 0.05f, false}});
    p.Event(windUp, "Cue", kCuePunch);
    // Committed once the fist flies: it no longer tracks the ship.
    p.Event(windUp, "SetTurnRate", 0.5f);
    p.Event(len, "SetIdle");
    return p.Build();
}

std::shared_ptr<AnimationClip> ShootClip() {
    constexpr float len = 1.0f;
    Pose p("engine shoot", len, false);
    const auto kick = [&p](const char* gun, float t) {
        p.Set(std::string("Look/") + gun, AnimatedProperty::PositionY,
              Keys({{0.0f, 0.0f}, {t, 0.0f}, {t + 0.04f, -0.3f}, {t + 0.3f, 0.0f}, {len, 0.0f}}));
        p.Set(std::string("Look/") + gun + "/Flash", AnimatedProperty::ColorA,
              Keys({{0.0f, 0.0f}, {t, 0.0f}, {t + 0.02f, 1.0f}, {t + 0.2f, 0.0f}, {len, 0.0f}}));
    };
    kick("GunL", 0.25f);
    kick("GunR", 0.55f);
    p.Event(0.25f, "ShootLeft").Event(0.55f, "ShootRight").Event(len, "SetIdle");
    return p.Build();
}

std::shared_ptr<AnimationClip> WhirlClip() {
    constexpr float len = 3.0f, start = 0.6f, end = 2.6f;
    Pose p("engine whirl", len, false);
    p.Set("Look/Blades", AnimatedProperty::ColorA,
          Keys({{0.0f, 0.0f}, {start, 1.0f}, {end, 1.0f}, {len, 0.0f}}));
    p.Set("Look/Blades", AnimatedProperty::RotationZ,
          Keys({{0.0f, 0.0f}, {start, -360.0f}, {end, -3600.0f}, {len, -3960.0f}}));
    p.Set("Look", AnimatedProperty::RotationZ,
          Keys({{0.0f, 0.0f}, {start, -90.0f}, {end, -2700.0f}, {len, -2880.0f}}));
    p.Active("WhirlHit", {{0.0f, false}, {start, true}, {end, false}});
    p.Event(start, "StartWhirl").Event(start, "MotorSound", 1.8f);
    p.Event(end, "EndWhirl").Event(len, "SetIdle");
    return p.Build();
}

std::shared_ptr<AnimationClip> SpawnClip() {
    constexpr float len = 1.0f;
    Pose p("engine spawn", len, false);
    const AnimationCurve open = Keys({{0.0f, 1.0f}, {0.3f, 0.15f}, {0.75f, 0.15f}, {0.95f, 1.0f}});
    p.Set("Look/Hatch/DoorL", AnimatedProperty::ScaleX, open);
    p.Set("Look/Hatch/DoorR", AnimatedProperty::ScaleX, open);
    p.Event(0.35f, "StartSpawnSaws").Event(len, "SetIdle");
    return p.Build();
}

std::shared_ptr<AnimationClip> MorphClip() {
    constexpr float len = 1.6f;
    Pose p("engine morph", len, false);
    std::vector<Keyframe> shake;
    for (int i = 0; i <= 16; ++i)
        shake.push_back({0.1f * static_cast<float>(i), i % 2 == 0 ? -6.0f : 6.0f});
    shake.back().value = 0.0f;
    p.Set("Look", AnimatedProperty::RotationZ, Keys(shake));
    p.Set("Look/Flash", AnimatedProperty::ColorA,
          Keys({{0.0f, 0.0f}, {0.8f, 1.0f}, {1.2f, 0.2f}, {len, 0.0f}}));
    p.Set("Look/Flash", AnimatedProperty::ScaleX, Keys({{0.0f, 0.5f}, {0.8f, 2.2f}, {len, 1.0f}}));
    p.Set("Look/Flash", AnimatedProperty::ScaleY, Keys({{0.0f, 0.5f}, {0.8f, 2.2f}, {len, 1.0f}}));
    p.Set("Look/Core/Glow", AnimatedProperty::ColorA,
          Keys({{0.0f, 0.5f}, {0.8f, 1.0f}, {len, 0.6f}}));
    p.Event(0.0f, "Cue", kCueMorph).Event(0.8f, "TurnRed").Event(len, "SetIdle");
    return p.Build();
}

std::shared_ptr<AnimationClip> DeathClip() {
    constexpr float len = 2.2f;
    Pose p("engine death", len, false);
    std::vector<Keyframe> shake;
    for (int i = 0; i <= 22; ++i)
        shake.push_back({0.1f * static_cast<float>(i), i % 2 == 0 ? -10.0f : 10.0f});
    p.Set("Look", AnimatedProperty::RotationZ, Keys(shake));
    const AnimationCurve swell = Keys({{0.0f, 1.0f}, {1.9f, 1.12f}, {len, 0.2f}});
    p.Set("Look", AnimatedProperty::ScaleX, swell).Set("Look", AnimatedProperty::ScaleY, swell);
    p.Set("Look/Flash", AnimatedProperty::ColorA,
          Keys({{0.0f, 0.0f},
                {0.5f, 0.6f},
                {0.6f, 0.1f},
                {1.2f, 0.7f},
                {1.3f, 0.2f},
                {1.9f, 1.0f},
                {len, 1.0f}}));
    p.Set("Look/Flash", AnimatedProperty::ScaleX, Keys({{0.0f, 1.0f}, {len, 3.5f}}));
    p.Set("Look/Flash", AnimatedProperty::ScaleY, Keys({{0.0f, 1.0f}, {len, 3.5f}}));
    p.Set("Look/Core/Glow", AnimatedProperty::ColorA,
          Keys({{0.0f, 1.0f}, {0.3f, 0.2f}, {0.6f, 1.0f}, {0.9f, 0.2f}, {len, 1.0f}}));
    p.Event(0.0f, "EndWhirl").Event(0.0f, "Cue", kCueBlast).Event(1.2f, "Cue", kCueBlast);
    p.Event(len, "EngineDeath");
    return p.Build();
}

std::shared_ptr<const AnimatorController> EngineController(float windUp) {
    AnimatorControllerBuilder b;
    b.Trigger("morph").Trigger("spawn").Trigger("Lpunch").Trigger("Rpunch").Trigger("shoot");
    b.Trigger("whirl").Trigger("death");
    b.State("idle", IdleClip());
    b.State("Lpunch", PunchClip(true, windUp));
    b.State("Rpunch", PunchClip(false, windUp));
    b.State("shoot", ShootClip());
    b.State("whirl", WhirlClip());
    b.State("spawn", SpawnClip());
    b.State("morph", MorphClip());
    b.State("death", DeathClip());
    b.DefaultState("idle");
    for (const char* attack : {"Lpunch", "Rpunch", "shoot", "whirl", "spawn"}) {
        b.Transition("idle", attack).WhenTrigger(attack);
        b.Transition(attack, "idle").AtExitTime(1.0f);
    }
    b.Transition("morph", "idle").AtExitTime(1.0f);
    b.AnyState("death").WhenTrigger("death");
    b.AnyState("morph").WhenTrigger("morph");
    return b.Build();
}

/// The machine comes in from wherever the wave puts it, often beyond a wall of the arena
/// before the walls slide out: it passes through walls until it is wholly inside them, or a
/// wall sliding out would shove it along and pin it outside for the fight.
class WallEntry : public Component {
  public:
    /// World units from the machine's centre to its farthest solid part.
    float reach = 2.6f;

    void Start() override { SetLayers(LayerMask::NameToLayer("snakeboss")); }
    void Update() override {
        const GameChanger* arena = GameChanger::instance.get();
        if (!arena || !arena->topWall || !arena->botWall || !arena->leftWall || !arena->rightWall)
            return;
        const vec3 at = transform().position();
        const bool inside = at.x - reach > arena->leftWall->position().x &&
                            at.x + reach < arena->rightWall->position().x &&
                            at.y - reach > arena->botWall->position().y &&
                            at.y + reach < arena->topWall->position().y;
        if (!inside) return;
        SetLayers(LayerMask::NameToLayer("enemies"));
        SetEnabled(false);
    }

  private:
    void SetLayers(int layer) {
        for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true))
            c->gameObject().SetLayer(layer);
        gameObject().SetLayer(layer);
    }
};

SpriteRenderer& Neon(Transform& parent, const char* name, const Sprite& sprite, vec4 colour,
                     vec2 at = vec2(0.0f), int order = 11) {
    return Decal(parent, name, sprite, colour, at, order);
}

SpriteRenderer& Fill(Transform& parent, const char* name, const Sprite& sprite, vec4 colour,
                     int order) {
    SpriteRenderer& r = Decal(parent, name, sprite, colour, vec2(0.0f), order);
    r.additive = false;
    return r;
}

/// A collider child of the root that shots stop on: a counted one feeds `shm`, the rest
/// spark; every one stuns the ship it touches.
GameObject& Part(GameObject& root, const char* name, Transform* parent, vec2 at,
                 StandaloneHealthManager* shm, const EngineValues::Stun& stun) {
    GameObject& part = root.scene().CreateObject(name, parent ? parent : &root.transform());
    part.tag = "ENEMY";
    part.SetLayer(root.layer());
    part.transform().SetLocalPosition(vec3(at, 0.0f));
    auto& d = part.AddComponent<Damager>();
    d.vitleOrgan = shm != nullptr;
    d.shm = shm;
    d.vitalParticles = "core-hit";
    d.nonVitalParticles = "armour-spark";
    auto& s = part.AddComponent<StunScript>();
    s.length = stun.length;
    s.damage = stun.damage;
    s.force = stun.force;
    return part;
}

void DrawHull(Transform& look, std::vector<ColourEcho::Echo>& echoes, SpriteRenderer*& main,
              vec4 c) {
    const std::vector<vec2> hull{{-1.25f, 1.05f}, {1.25f, 1.05f},   {1.4f, 0.45f},  {1.4f, -1.2f},
                                 {0.95f, -1.55f}, {-0.95f, -1.55f}, {-1.4f, -1.2f}, {-1.4f, 0.45f}};
    echoes.push_back(
        {&Fill(look, "HullFill", SpriteFactory::Polygon(hull), vec4(vec3(c) * 0.18f, 0.9f), 8),
         0.18f});
    echoes.push_back(
        {&Neon(look, "Halo", SpriteFactory::Glow(2.6f, 2.2f), vec4(vec3(c), 0.3f), vec2(0.0f), 6),
         1.0f});
    main = &Neon(look, "Hull", Outline(hull, 0.09f), c, vec2(0.0f), 12);
    // Treads down both flanks, with their cleats.
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 1.62f;
        const std::vector<vec2> tread{
            {x - 0.24f, 1.25f}, {x + 0.24f, 1.25f}, {x + 0.24f, -1.45f}, {x - 0.24f, -1.45f}};
        echoes.push_back(
            {&Neon(look, side < 0 ? "TreadL" : "TreadR", Outline(tread, 0.07f), c), 0.8f});
        for (int i = 0; i < 6; ++i) {
            const float y = 1.0f - 0.45f * static_cast<float>(i);
            echoes.push_back(
                {&Neon(look, "Cleat", Line({{x - 0.2f, y}, {x + 0.2f, y}}, 0.05f), c), 0.55f});
        }
    }
    // Rivets and a seam across the deck.
    echoes.push_back({&Neon(look, "Seam", Line({{-1.2f, -0.1f}, {1.2f, -0.1f}}, 0.05f), c), 0.6f});
}

void BuildEngine(GameObject& root) {
    const EngineValues& v = EngineValues::Shipped();
    root.SetLayer(LayerMask::NameToLayer("enemies"));
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetFreezeRotation(true);
    // Heavy, so the ship bounces off it instead of shoving it about.
    body.SetMass(60.0f);
    body.SetDrag(1.0f);

    auto& shm = root.AddComponent<StandaloneHealthManager>();
    shm.MaxHealth = v.MaxHealth;
    shm.damageLimit = v.damageLimit;

    auto& e = root.AddComponent<TheEngine>();
    e.rbe = &body;
    e.shm = &shm;
    e.enemyType = "engine";
    e.maxHealth = e.health = v.MaxHealth;
    e.turnRate = v.turnRate;
    e.dangerFactor = v.dangerFactor;
    e.innactiveTime = v.innactiveTime;
    e.secondFormColor = v.secondFormColor;
    e.motor = Clip("engineMotor");
    e.gunNoise = Clip("engineGun");
    e.excitePlayer = &Source(root);
    e.deathPlayer = e.excitePlayer;
    e.thirdForm = EngineThirdFormTemplate();
    e.deathBurst = {"engine burst", [](GameObject& burst) {
                        BoomEffect().build(burst);
                        burst.AddComponent<OneShotEffect>();
                    }};

    const vec4 c = v.firstFormColour;
    GameObject& lookObj = root.scene().CreateObject("Look", &root.transform());
    Transform& look = lookObj.transform();
    std::vector<ColourEcho::Echo> echoes;
    SpriteRenderer* hull = nullptr;
    DrawHull(look, echoes, hull, c);

    // Pistons on the rear deck.
    for (int i = 0; i < 3; ++i) {
        const float x = -0.6f + 0.6f * static_cast<float>(i);
        GameObject& piston =
            root.scene().CreateObject(("Piston" + std::to_string(i)).c_str(), &look);
        piston.transform().SetLocalPosition(vec3(x, -0.75f, 0.0f));
        echoes.push_back(
            {&Neon(piston.transform(), "Cylinder",
                   Outline({{-0.2f, -0.55f}, {0.2f, -0.55f}, {0.2f, 0.15f}, {-0.2f, 0.15f}}, 0.06f),
                   c),
             0.9f});
        GameObject& rod = root.scene().CreateObject("Rod", &piston.transform());
        echoes.push_back(
            {&Neon(rod.transform(), "Shaft", Line({{0.0f, 0.15f}, {0.0f, 0.55f}}, 0.09f), c),
             1.0f});
        echoes.push_back(
            {&Neon(rod.transform(), "Cap", Line({{-0.15f, 0.58f}, {0.15f, 0.58f}}, 0.09f), c),
             1.0f});
    }

    // Two gun barrels on the front shoulders, each with its muzzle flash.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        GameObject& gun = root.scene().CreateObject(left ? "GunL" : "GunR", &look);
        gun.transform().SetLocalPosition(vec3(side * 0.95f, 0.0f, 0.0f));
        echoes.push_back(
            {&Neon(
                 gun.transform(), "Barrel",
                 Outline({{-0.16f, 0.55f}, {0.16f, 0.55f}, {0.16f, 1.65f}, {-0.16f, 1.65f}}, 0.07f),
                 c, vec2(0.0f), 13),
             1.0f});
        Neon(gun.transform(), "Flash", SpriteFactory::Glow(0.55f, 1.8f),
             vec4(1.0f, 0.9f, 0.7f, 0.0f), vec2(0.0f, 1.8f), 16);
        GameObject& muzzle =
            root.scene().CreateObject(left ? "LeftGun" : "RightGun", &root.transform());
        muzzle.transform().SetLocalPosition(vec3(side * 0.95f, 1.95f, 0.0f));
        (left ? e.leftGun : e.rightGun) = &muzzle.transform();
    }

    // The core: a furnace mouth at the front, the one place shots count.
    GameObject& coreLook = root.scene().CreateObject("Core", &look);
    coreLook.transform().SetLocalPosition(vec3(0.0f, 1.0f, 0.0f));
    Neon(coreLook.transform(), "Glow", SpriteFactory::Glow(1.3f, 1.8f), vec4(vec3(kCoreHot), 0.55f),
         vec2(0.0f), 9);
    SpriteRenderer& coreDisc = Neon(coreLook.transform(), "Disc", SpriteFactory::Circle(0.38f),
                                    glm::mix(kCoreHot, vec4(1.0f), 0.4f), vec2(0.0f), 14);
    Neon(coreLook.transform(), "Ring", SpriteFactory::Ring(0.58f, 0.07f), kCoreHot, vec2(0.0f), 15);
    for (float x : {-0.2f, 0.0f, 0.2f}) {
        Neon(coreLook.transform(), "Grille", Line({{x, -0.42f}, {x, 0.42f}}, 0.04f),
             vec4(0.3f, 0.08f, 0.02f, 0.9f), vec2(0.0f), 16)
            .additive = false;
    }

    // The fists on their arms, each with the glow of its wind-up.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        GameObject& arm = root.scene().CreateObject(left ? "ArmL" : "ArmR", &look);
        arm.transform().SetLocalPosition(vec3(side * 2.1f, kArmRest, 0.0f));
        echoes.push_back({&Neon(arm.transform(), "Rod", Line({{0.0f, -1.4f}, {0.0f, 0.1f}}, 0.12f),
                                c, vec2(0.0f), 10),
                          0.8f});
        const std::vector<vec2> fist{{-0.38f, 0.05f}, {0.38f, 0.05f},  {0.45f, 0.4f},
                                     {0.32f, 0.75f},  {-0.32f, 0.75f}, {-0.45f, 0.4f}};
        echoes.push_back(
            {&Neon(arm.transform(), "Fist", Outline(fist, 0.09f), c, vec2(0.0f), 13), 1.0f});
        echoes.push_back({&Neon(arm.transform(), "Knuckles",
                                Line({{-0.3f, 0.6f}, {0.3f, 0.6f}}, 0.05f), c, vec2(0.0f), 13),
                          0.8f});
        SpriteRenderer& glow = Neon(arm.transform(), "Glow", SpriteFactory::Glow(0.9f, 1.6f),
                                    vec4(vec3(kFistHot), 0.0f), vec2(0.0f, 0.4f), 14);
        GameObject& hit = Part(root, "Hit", &arm.transform(), vec2(0.0f, 0.4f), nullptr, v.punch);
        auto& circle = hit.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.55f);
        circle.SetIsTrigger(true);
        hit.SetActive(false);
        (void)glow;
        e.damagers.emplace_back(hit.GetComponent<Damager>());
    }

    // The saw hatch at the rear, its doors sliding apart.
    GameObject& hatch = root.scene().CreateObject("Hatch", &look);
    hatch.transform().SetLocalPosition(vec3(0.0f, -1.55f, 0.0f));
    for (float side : {-1.0f, 1.0f}) {
        GameObject& door =
            root.scene().CreateObject(side < 0 ? "DoorL" : "DoorR", &hatch.transform());
        door.transform().SetLocalPosition(vec3(side * 0.45f, 0.0f, 0.0f));
        echoes.push_back(
            {&Neon(door.transform(), "Plate", Line({{-side * 0.4f, 0.0f}, {0.0f, 0.0f}}, 0.1f), c),
             1.0f});
    }
    GameObject& spawn = root.scene().CreateObject("SpawnPoint", &root.transform());
    spawn.transform().SetLocalPosition(vec3(0.0f, -2.1f, 0.0f));
    spawn.transform().SetLocalEulerZ(180.0f);
    e.SpawnPoint = &spawn.transform();

    // Exhaust flames behind, pink in the first form and red in the second.
    GameObject& exhaust = root.scene().CreateObject("Exhaust", &look);
    exhaust.transform().SetLocalPosition(vec3(0.0f, -1.75f, 0.0f));
    for (bool red : {false, true}) {
        GameObject& flame =
            root.scene().CreateObject(red ? "RedFlame" : "PinkFlame", &exhaust.transform());
        for (float x : {-0.6f, 0.6f}) {
            Neon(flame.transform(), "Jet",
                 SpriteFactory::Polygon({{-0.16f, 0.0f}, {0.16f, 0.0f}, {0.0f, -0.7f}}),
                 red ? kRedFlame : kPinkFlame, vec2(x, 0.0f), 5);
            Neon(flame.transform(), "Glow", SpriteFactory::Glow(0.45f, 2.0f),
                 vec4(vec3(red ? kRedFlame : kPinkFlame), 0.5f), vec2(x, -0.25f), 4);
        }
        (red ? e.redFlame : e.pinkFlame) = &flame;
        if (red) flame.SetActive(false);
    }

    // The whirl's blades, unseen until it spins up.
    std::vector<vec2> blades = StarPoints(8, 1.7f, 2.6f);
    Neon(look, "Blades", Outline(blades, 0.08f), vec4(1.0f, 0.95f, 0.9f, 0.0f), vec2(0.0f), 7);
    Neon(look, "Flash", SpriteFactory::Glow(2.2f, 1.5f), vec4(1.0f, 1.0f, 1.0f, 0.0f), vec2(0.0f),
         30);

    // Colliders: the hull sparks, the core counts, the whirl's reach only stuns.
    GameObject& hullHit = Part(root, "HullHit", nullptr, vec2(0.0f, -0.25f), nullptr, v.hull);
    hullHit.AddComponent<BoxCollider2D>().SetSize(vec2(3.6f, 2.7f));
    GameObject& coreHit = Part(root, "CoreHit", nullptr, vec2(0.0f, 1.05f), &shm, v.hull);
    coreHit.AddComponent<CircleCollider2D>().SetRadius(0.62f);
    coreHit.AddComponent<HitFlash>().rend = &coreDisc;
    e.damagers.emplace_back(coreHit.GetComponent<Damager>());
    e.damagers.emplace_back(hullHit.GetComponent<Damager>());
    GameObject& whirl = root.scene().CreateObject("WhirlHit", &root.transform());
    whirl.SetLayer(root.layer());
    auto& whirlArea = whirl.AddComponent<CircleCollider2D>();
    whirlArea.SetRadius(2.5f);
    whirlArea.SetIsTrigger(true);
    auto& whirlStun = whirl.AddComponent<StunScript>();
    whirlStun.length = v.whirl.length;
    whirlStun.damage = v.whirl.damage;
    whirlStun.force = v.whirl.force;
    whirl.SetActive(false);

    SeparateSnakeLayers();
    root.AddComponent<WallEntry>();

    auto& echo = root.AddComponent<ColourEcho>();
    echo.source = hull;
    echo.echoes = std::move(echoes);
    e.myRend = hull;
    e.rends = {hull};

    auto& cues = root.AddComponent<ClipCues>();
    cues.source = &Source(root);
    for (const char* name : {"enginePunch", "engineMorph", "bigBlast"})
        cues.clips.push_back(Clip(name));

    auto& anim = root.AddComponent<Animator>();
    static const auto controller = EngineController(v.punchWindUp);
    anim.SetController(controller);
    e.myAnim = &anim;
}

// ---- third form -------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> ThirdFormController(float gunSeconds) {
    const auto pose = [](const char* name, float len, bool loop) {
        auto clip = std::make_shared<AnimationClip>(name, len, loop);
        return clip;
    };
    const float fire = gunSeconds - 0.8f;
    auto idle = pose("third idle", gunSeconds, true);
    idle->Curve("Body/ClawL", AnimatedProperty::RotationZ, Hold(gunSeconds, 0.0f))
        .Curve("Body/ClawR", AnimatedProperty::RotationZ, Hold(gunSeconds, 0.0f))
        .Curve("Body/GunFlash", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.0f},
                     {fire - 0.4f, 0.0f},
                     {fire, 0.9f},
                     {fire + 0.15f, 0.0f},
                     {gunSeconds, 0.0f}}))
        .Curve("Body/Core", AnimatedProperty::ScaleX,
               Keys({{0.0f, 1.0f}, {fire - 0.4f, 1.0f}, {fire, 1.3f}, {gunSeconds, 1.0f}}))
        .Curve("Body/Core", AnimatedProperty::ScaleY,
               Keys({{0.0f, 1.0f}, {fire - 0.4f, 1.0f}, {fire, 1.3f}, {gunSeconds, 1.0f}}))
        .Event(fire, "shoot")
        .Event(gunSeconds - 0.05f, "Reactivate");
    auto grab = pose("third catch", 0.5f, false);
    grab->Curve("Body/ClawL", AnimatedProperty::RotationZ,
                Keys({{0.0f, 0.0f}, {0.1f, -40.0f}, {0.35f, -40.0f}, {0.5f, 0.0f}}))
        .Curve("Body/ClawR", AnimatedProperty::RotationZ,
               Keys({{0.0f, 0.0f}, {0.1f, 40.0f}, {0.35f, 40.0f}, {0.5f, 0.0f}}))
        .Curve("Body/GunFlash", AnimatedProperty::ColorA, Hold(0.5f, 0.0f))
        .Curve("Body/Core", AnimatedProperty::ScaleX, Hold(0.5f, 1.0f))
        .Curve("Body/Core", AnimatedProperty::ScaleY, Hold(0.5f, 1.0f))
        // A catch cuts the guns short; it must not leave the form standing for good.
        .Event(0.0f, "Reactivate");
    AnimatorControllerBuilder b;
    b.Trigger("catch");
    b.State("idle", idle);
    b.State("catch", grab);
    b.DefaultState("idle");
    b.AnyState("catch").WhenTrigger("catch");
    b.Transition("catch", "idle").AtExitTime(1.0f);
    return b.Build();
}

void BuildThirdForm(GameObject& root) {
    const EngineValues& v = EngineValues::Shipped();
    const EngineValues::ThirdForm& t = v.thirdForm;
    auto& form = root.AddComponent<EngineThirdForm>();
    static const auto controller = ThirdFormController(t.gunSeconds);
    const std::vector<vec2> shell = StarPoints(6, 0.5f, 0.62f, 30.0f);
    EnemyBodyParts parts = RosterEnemy(
        form, {"engine", t.maxHealth, t.turnRate, 6.0f, v.dangerFactor, 0.3f, 0.1f, 0, 0.0f},
        {t.colour, 0.6f}, Outline(shell, 0.08f), controller, {"shock"});
    form.speed = t.speed;
    form.deathBurst = {"engine third burst", [](GameObject& burst) {
                           BoomEffect().build(burst);
                           burst.AddComponent<OneShotEffect>();
                       }};
    Transform& body = parts.body.transform();
    Decal(body, "Core", SpriteFactory::Circle(0.26f), glm::mix(t.colour, vec4(1.0f), 0.5f),
          vec2(0.0f), 12);
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        GameObject& claw = root.scene().CreateObject(left ? "ClawL" : "ClawR", &body);
        claw.transform().SetLocalPosition(vec3(side * 0.35f, 0.45f, 0.0f));
        Decal(claw.transform(), "Hook",
              Line({{0.0f, 0.0f}, {side * 0.12f, 0.4f}, {-side * 0.08f, 0.62f}}, 0.08f), t.colour,
              vec2(0.0f), 11);
        Decal(body, left ? "GunBarrelL" : "GunBarrelR",
              Line({{side * 0.62f, -0.1f}, {side * 0.62f, 0.45f}}, 0.1f), t.colour, vec2(0.0f), 11);
    }
    Decal(body, "GunFlash", SpriteFactory::Glow(0.9f, 1.8f), vec4(1.0f, 1.0f, 1.0f, 0.0f),
          vec2(0.0f, 0.3f), 15);
    WearEyes(form, body, {{0.0f, 0.0f}}, {.radius = 0.16f});

    auto& guns = root.AddComponent<EngineThirdFormGuns>();
    guns.EG = &form;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& muzzle = root.scene().CreateObject("Muzzle", &root.transform());
        muzzle.transform().SetLocalPosition(vec3(side * 0.62f, 0.85f, 0.0f));
        guns.guns.emplace_back(&muzzle.transform());
    }
}

}  // namespace

const Prefab& EngineBoss() {
    static const Prefab prefab{"engine", BuildEngine};
    return prefab;
}

const Prefab& EngineThirdFormTemplate() {
    static const Prefab prefab{"engine third form", BuildThirdForm};
    return prefab;
}

const std::vector<std::string>& EngineClipNames() {
    static const std::vector<std::string> names{"engineMotor", "engineGun", "enginePunch",
                                                "engineMorph"};
    return names;
}

}  // namespace soul
