/*
 * Fades one UI graphic by animating its alpha. Clips write the float "alpha" through
 * SetAnimatedFloat, and the two triggers of Controller's state machine decide which clip is doing
 * the writing. That controller is built on the first call and shared afterwards.
 */
#include "content/chapter/ScreenFade.h"

#include "platform/anim/AnimationClip.h"

namespace soul {

using namespace platform;

bool ScreenFade::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "alpha") return false;
    // With no graphic set the write is dropped but still counts as handled; GetAnimatedFloat
    // returns false instead, having nothing to read.
    if (graphic) graphic->color.a = value;
    return true;
}

bool ScreenFade::GetAnimatedFloat(std::string_view property, float& out) const {
    if (property != "alpha" || !graphic) return false;
    out = graphic->color.a;
    return true;
}

std::shared_ptr<const AnimatorController> ScreenFade::Controller() {
    static const std::shared_ptr<const AnimatorController> made = [] {
        auto hold = [](const char* name, float alpha) {
            auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
            clip->FloatCurve("", "alpha", AnimationCurve({{0, alpha, 0, 0}, {1, alpha, 0, 0}}));
            return clip;
        };
        auto fade = [](const char* name, float from, float to, float seconds) {
            auto clip = std::make_shared<AnimationClip>(name, seconds, false);
            clip->FloatCurve("", "alpha", AnimationCurve({{0, from, 0, 0}, {seconds, to, 0, 0}}));
            return clip;
        };
        AnimatorControllerBuilder b;
        b.Trigger("fadeIn").Trigger("fadeOut");
        b.State("Black", hold("black", 1.0f));
        b.State("FadeIn", fade("fade in", 1.0f, 0.0f, kFadeInSeconds));
        b.State("FadeOut", fade("fade out", 0.0f, 1.0f, kFadeOutSeconds));
        b.DefaultState("Black");
        // "fadeIn" leads out of Black only, while "fadeOut" below works from any state, even
        // halfway through a fade in.
        b.Transition("Black", "FadeIn").WhenTrigger("fadeIn");
        b.AnyState("FadeOut").WhenTrigger("fadeOut");
        return b.Build();
    }();
    return made;
}

}  // namespace soul
