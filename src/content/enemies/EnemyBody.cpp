/*
 * Gives enemies a common drawn body and the animator controllers that kill it. WearBody creates
 * the children "Halo", "Body" and "Flash", and the clips here find them by those names, so a
 * renamed child would no longer be animated. AddDeathStates puts the shared "idle" and "dead"
 * states into a builder; the controller functions call it first and then add the states of their
 * own. The rest look is recorded at the end of WearBody, when the colours are final.
 */
#include "content/enemies/EnemyBody.h"

#include "content/enemies/AnimatorRestarter.h"
#include "enemies/BaseEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

using namespace platform;

namespace {

constexpr int kBodyOrder = 10;
constexpr float kHaloAlpha = 0.35f;

// Lets callers pass a braced list of keys. The keys here are {seconds, value} pairs with the
// slopes left at their defaults.
AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

// Looks motionless, but it holds the body at full size, the flash unseen and the halo at its
// normal strength for as long as the state plays.
std::shared_ptr<AnimationClip> IdleClip() {
    auto idle = std::make_shared<AnimationClip>("idle", 0.1f, true);
    const AnimationCurve one = AnimationCurve::Constant(0.0f, 0.1f, 1.0f);
    idle->Curve("Body", AnimatedProperty::ScaleX, one)
        .Curve("Body", AnimatedProperty::ScaleY, one)
        .Curve("Flash", AnimatedProperty::ColorA, AnimationCurve::Constant(0.0f, 0.1f, 0.0f))
        .Curve("Halo", AnimatedProperty::ColorA, AnimationCurve::Constant(0.0f, 0.1f, kHaloAlpha));
    return idle;
}

// The body goes from 1 to 1.25 at 0.06 s, down to 0.05 at 0.3 s and to 0 at the end, while the
// flash grows from 0.4 to 2.2 and fades. The event sits on the last key, so the enemy is switched
// off only once nothing of it is left to see.
std::shared_ptr<AnimationClip> DeadClip() {
    auto dead = std::make_shared<AnimationClip>("dead", kDeathLength, false);
    const AnimationCurve swell =
        Keys({{0.0f, 1.0f}, {0.06f, 1.25f}, {0.3f, 0.05f}, {kDeathLength, 0.0f}});
    dead->Curve("Body", AnimatedProperty::ScaleX, swell)
        .Curve("Body", AnimatedProperty::ScaleY, swell)
        .Curve("Flash", AnimatedProperty::ColorA,
               Keys({{0.0f, 1.0f}, {0.1f, 0.8f}, {kDeathLength, 0.0f}}))
        .Curve("Flash", AnimatedProperty::ScaleX,
               Keys({{0.0f, 0.4f}, {0.15f, 1.6f}, {kDeathLength, 2.2f}}))
        .Curve("Flash", AnimatedProperty::ScaleY,
               Keys({{0.0f, 0.4f}, {0.15f, 1.6f}, {kDeathLength, 2.2f}}))
        .Curve("Halo", AnimatedProperty::ColorA, Keys({{0.0f, kHaloAlpha}, {0.25f, 0.0f}}))
        .Event(kDeathLength, "DestroyEnemy");
    return dead;
}

}  // namespace

// Call this before adding other states: "idle" is then the first one in, and a template that wants
// another default has to name it with DefaultState. The two clips are static, so every controller
// shares them.
void AddDeathStates(AnimatorControllerBuilder& b) {
    static const std::shared_ptr<AnimationClip> idle = IdleClip();
    static const std::shared_ptr<AnimationClip> dead = DeadClip();
    b.Trigger("dead");
    b.State("idle", idle);
    b.State("dead", dead);
    b.AnyState("dead").WhenTrigger("dead");
}

std::shared_ptr<const AnimatorController> EnemyDeathController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder b;
        AddDeathStates(b);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> TriggeredActController(
    const std::string& rest, std::shared_ptr<const AnimationClip> restClip, const std::string& act,
    std::shared_ptr<const AnimationClip> actClip) {
    AnimatorControllerBuilder b;
    AddDeathStates(b);
    b.Trigger(act);
    b.State(rest, std::move(restClip));
    b.State(act, std::move(actClip));
    // Needed because AddDeathStates has already put "idle" in first. `rest` and `act` must differ
    // from "idle" and "dead", which are taken.
    b.DefaultState(rest);
    b.Transition(rest, act).WhenTrigger(act);
    // The exit time is a share of the clip, so 1.0 means one full play whatever its length.
    b.Transition(act, rest).AtExitTime(1.0f);
    return b.Build();
}

std::shared_ptr<const AnimatorController> FlagController(
    const std::string& flag, const std::string& off, std::shared_ptr<const AnimationClip> offClip,
    const std::string& on, std::shared_ptr<const AnimationClip> onClip) {
    AnimatorControllerBuilder b;
    AddDeathStates(b);
    b.Bool(flag);
    b.State(off, std::move(offClip));
    b.State(on, std::move(onClip));
    b.DefaultState(off);
    // The two transitions test opposite values of the same bool, so the state follows the flag
    // both ways and nothing has to be reset, unlike with a trigger.
    b.Transition(off, on).WhenBool(flag, true);
    b.Transition(on, off).WhenBool(flag, false);
    return b.Build();
}

// `radius` sizes only the two glows, not the sprite: 0.5 gives a halo of 0.9 and a flash of 0.75.
// The returned references point at components owned by the enemy's object, so they must not
// outlive it.
EnemyBodyParts WearBody(BaseEnemy& enemy, const Sprite& sprite, vec4 colour, float radius,
                        std::shared_ptr<const AnimatorController> controller) {
    GameObject& root = enemy.gameObject();
    Scene& scene = root.scene();

    GameObject& halo = scene.CreateObject("Halo", &root.transform());
    auto& haloRend = halo.AddComponent<SpriteRenderer>();
    haloRend.sprite = &SpriteFactory::Glow(radius * 1.8f, 2.5f);
    haloRend.color = vec4(vec3(colour), kHaloAlpha);
    haloRend.additive = true;
    haloRend.sortingOrder = kBodyOrder - 1;

    GameObject& bodyObj = scene.CreateObject("Body", &root.transform());
    auto& body = bodyObj.AddComponent<SpriteRenderer>();
    body.sprite = &sprite;
    body.color = colour;
    body.additive = true;
    body.sortingOrder = kBodyOrder;

    GameObject& flashObj = scene.CreateObject("Flash", &root.transform());
    auto& flash = flashObj.AddComponent<SpriteRenderer>();
    flash.sprite = &SpriteFactory::Glow(radius * 1.5f, 1.5f);
    // Starts fully transparent; the clips raise its alpha when a burst is wanted.
    flash.color = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    flash.additive = true;
    flash.sortingOrder = kBodyOrder + 5;

    auto& anim = root.AddComponent<Animator>();
    anim.SetController(controller ? std::move(controller) : EnemyDeathController());
    auto& restarter = root.AddComponent<AnimatorRestarter>();
    restarter.anim = &anim;
    // The death clip shrinks the body to nothing and fades the glows.
    for (GameObject* part : {&halo, &bodyObj, &flashObj}) restarter.KeepRestLook(part->transform());
    enemy.myRend = &body;
    enemy.myAnim = &anim;
    return {body, flash};
}

}  // namespace soul
