#pragma once

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"

namespace soul::test {

/// A "Fader" object whose animator goes from "Black" to "Clear" on "fadeIn", as the screen
/// fade's does, without its clips.
inline platform::Animator& AddTestFader(platform::Scene& s) {
    auto& fade = s.CreateObject("Fader").AddComponent<platform::Animator>();
    platform::AnimatorControllerBuilder b;
    b.Trigger("fadeIn");
    b.State("Black", nullptr);
    b.State("Clear", nullptr);
    b.Transition("Black", "Clear").WhenTrigger("fadeIn");
    fade.SetController(b.Build());
    return fade;
}

}  // namespace soul::test
