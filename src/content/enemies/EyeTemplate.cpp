/*
 * Builds the eyes that enemies wear and the animator that poses them. WearEyes calls BuildEye once
 * per position; BuildEye makes a sclera object with a pupil child, gives the sclera an Animator
 * with the shared controller and hands the pieces to an EyeScript. The clips write scale alone,
 * which leaves position and rotation free. They find the pupil by its object name, so "Pupil" must
 * stay the same in the clips and in the builder.
 */
#include "content/enemies/EyeTemplate.h"

#include "bosses/EyeScript.h"
#include "enemies/BaseEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

using namespace platform;

namespace {

// Scales relative to the eye as built. The pupil is a child of the eye, so when excited it shows
// at 1.3 * 0.6 = 0.78 of its calm size.
constexpr float kWide = 1.3f;
constexpr float kPinprick = 0.6f;
constexpr float kShut = 0.08f;
constexpr float kPupilShare = 0.45f;
constexpr float kPupilOffset = 0.38f;

// Flat over 0.1 s, the length of the clips that use it, so those poses move only while a
// transition blends them.
AnimationCurve Hold(float value) {
    return AnimationCurve::Constant(0.0f, 0.1f, value);
}

// Both axes get the same factor, so a pose resizes without squashing; the lid is the business of
// the clips that key ScaleY alone.
std::shared_ptr<AnimationClip> Pose(const char* name, float eye, float pupil) {
    auto clip = std::make_shared<AnimationClip>(name, 0.1f, true);
    clip->Curve("", AnimatedProperty::ScaleX, Hold(eye))
        .Curve("", AnimatedProperty::ScaleY, Hold(eye))
        .Curve("Pupil", AnimatedProperty::ScaleX, Hold(pupil))
        .Curve("Pupil", AnimatedProperty::ScaleY, Hold(pupil));
    return clip;
}

std::shared_ptr<const AnimatorController> MakeEyeController() {
    auto shut = std::make_shared<AnimationClip>("shut", 0.1f, true);
    // Only the lid: a blink keeps the eye as wide as it was.
    shut->Curve("", AnimatedProperty::ScaleY, Hold(kShut));
    // A nervous flicker for as long as "blink" holds.
    auto blinking = std::make_shared<AnimationClip>("blinking", 0.45f, true);
    // Open until 0.3 s, closing by 0.34, shut until 0.41 and open again at 0.45. The first and
    // last keys are equal, so the loop joins without a jump.
    blinking->Curve(
        "", AnimatedProperty::ScaleY,
        AnimationCurve(
            {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.34f, kShut}, {0.41f, kShut}, {0.45f, 1.0f}}));
    AnimatorControllerBuilder b;
    b.Bool("excited").Bool("blink").Trigger("blinkStart").Trigger("blinkEnd");
    b.State("calm", Pose("calm", 1.0f, 1.0f));
    b.State("wide", Pose("wide", kWide, kPinprick));
    b.State("shut", shut);
    b.State("blinking", blinking);
    b.Transition("calm", "wide").WhenBool("excited", true).Duration(0.08f);
    b.Transition("wide", "calm").WhenBool("excited", false).Duration(0.2f);
    // Reached from any state, so "shut" cannot tell where it came from; the two ways out therefore
    // test "excited" to choose between wide and calm.
    b.AnyState("shut").WhenTrigger("blinkStart").Duration(0.05f);
    b.Transition("shut", "wide").WhenTrigger("blinkEnd").WhenBool("excited", true).Duration(0.06f);
    b.Transition("shut", "calm").WhenTrigger("blinkEnd").WhenBool("excited", false).Duration(0.06f);
    // Driven by a held bool rather than a trigger pair: the flicker lasts until "blink" clears,
    // and "excited" again picks the state to return to.
    b.AnyState("blinking").WhenBool("blink", true).Duration(0.05f);
    b.Transition("blinking", "wide").WhenBool("blink", false).WhenBool("excited", true);
    b.Transition("blinking", "calm").WhenBool("blink", false).WhenBool("excited", false);
    return b.Build();
}

}  // namespace

// Built on the first call and then shared by all eyes, which is why it is handed out as const.
std::shared_ptr<const AnimatorController> EyeController() {
    static const std::shared_ptr<const AnimatorController> controller = MakeEyeController();
    return controller;
}

EyeScript& BuildEye(Transform& parent, vec2 at, const EyeLook& look) {
    Scene& scene = parent.gameObject().scene();
    GameObject& eye = scene.CreateObject("Eye", &parent);
    eye.transform().SetLocalPosition(vec3(at, 0.0f));
    auto& sclera = eye.AddComponent<SpriteRenderer>();
    sclera.sprite = &SpriteFactory::Circle(look.radius, 256.0f);
    sclera.color = look.sclera;
    sclera.sortingOrder = look.sortingOrder;

    GameObject& pupilObj = scene.CreateObject("Pupil", &eye.transform());
    // Off centre along the eye's up, so turning the eye swings the pupil round and shows the gaze.
    pupilObj.transform().SetLocalPosition(vec3(0.0f, look.radius * kPupilOffset, 0.0f));
    auto& pupil = pupilObj.AddComponent<SpriteRenderer>();
    pupil.sprite = &SpriteFactory::Circle(look.radius * kPupilShare, 256.0f);
    pupil.color = look.pupil;
    // One above the sclera, or the pupil could be hidden behind it.
    pupil.sortingOrder = look.sortingOrder + 1;

    auto& anim = eye.AddComponent<Animator>();
    anim.SetController(EyeController());

    auto& script = eye.AddComponent<EyeScript>();
    script.myEyeAnim = &anim;
    script.myRend = &sclera;
    script.pupilRend = &pupil;
    script.isBlinker = look.blinks;
    script.lookRate = look.lookRate;
    script.blinkLength = 0.12f;
    script.minBlinkTime = 1.5f;
    script.maxBlinkTime = 4.5f;
    return script;
}

// Both lists grow in the same pass, so an index means the same eye in each as long as they started
// equally long. It appends and never clears; an empty `at` adds nothing.
void WearEyes(BaseEnemy& enemy, Transform& parent, const std::vector<vec2>& at,
              const EyeLook& look) {
    for (vec2 p : at) {
        EyeScript& eye = BuildEye(parent, p, look);
        enemy.myEyes.emplace_back(&eye.gameObject());
        enemy.myEyeScripts.emplace_back(&eye);
    }
}

}  // namespace soul
