#include "bosses/EyeScript.h"

namespace soul {

void EyeScript::RotateToTarget(platform::quat targetAngle) {
    // Every eye of every enemy turns every frame: walk up to the parent's rotation once.
    platform::Transform& t = transform();
    const platform::Transform* parent = t.parent();
    const platform::quat parentRotation =
        parent ? parent->rotation() : platform::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const platform::quat next = platform::Slerp(parentRotation * t.localRotation(), targetAngle,
                                                lookRate * platform::Time::deltaTime);
    t.SetLocalRotation(glm::inverse(parentRotation) * next);
}

void EyeScript::SetAnim(const std::string& parameter, bool transistionTo) {
    if (myEyeAnim) myEyeAnim->SetBool(parameter, transistionTo);
}

void EyeScript::SetColour(platform::vec4 colour) {
    if (myRend) myRend->color = colour;
}

void EyeScript::Deactivate() {
    Show(false);
}

void EyeScript::Activate() {
    Show(true);
}

void EyeScript::Show(bool on) {
    if (myRend) myRend->SetEnabled(on);
    if (pupilRend) pupilRend->SetEnabled(on);
}

void EyeScript::OnEnable() {
    // Every life of a pooled enemy blinks, not only the first.
    if (isBlinker) StartRoutine(BlinkRoutine());
}

void EyeScript::OnDisable() {
    // A blink cut short by the switch-off must not leave the eye shut for its next life.
    if (shut_ && myEyeAnim) myEyeAnim->SetTrigger("blinkEnd");
    shut_ = false;
}

platform::Routine EyeScript::BlinkRoutine() {
    for (;;) {
        co_await platform::WaitForSeconds(platform::Random::Range(minBlinkTime, maxBlinkTime));
        if (myEyeAnim) myEyeAnim->SetTrigger("blinkStart");
        shut_ = true;
        co_await platform::WaitForSeconds(blinkLength);
        if (myEyeAnim) myEyeAnim->SetTrigger("blinkEnd");
        shut_ = false;
    }
}

}  // namespace soul
