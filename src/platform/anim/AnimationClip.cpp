/*
 * Builds a clip through chained calls and maps a playing state's time onto it. Step keys are
 * sorted and events are inserted in order as they arrive, because the code that reads them stops
 * at the first entry later than the time it wants. The curves, sprites and active flags stay in
 * the order they were added.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

template <class T>
void SortKeys(std::vector<StepKey<T>>& keys) {
    // The sort must be stable: EvaluateStep takes the last key at or before the time, so of two
    // keys at the same time the one given last wins.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const StepKey<T>& a, const StepKey<T>& b) { return a.time < b.time; });
}

}  // namespace

// A negative length becomes 0, which also keeps the clamp bounds in AddEvent and SampleTime in
// order.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), loop_(loop) {}

AnimationClip& AnimationClip::Curve(std::string path, AnimatedProperty property,
                                    AnimationCurve curve) {
    // The range test relies on ColorR to ColorA standing together in the enum.
    const bool colour =
        property >= AnimatedProperty::ColorR && property <= AnimatedProperty::ColorA;
    curves_.push_back({std::move(path), property, colour ? "color" : "", std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::ColorCurve(std::string path, std::string colorName,
                                         AnimatedProperty channel, AnimationCurve curve) {
    curves_.push_back({std::move(path), channel, std::move(colorName), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::FloatCurve(std::string path, std::string field,
                                         AnimationCurve curve) {
    curves_.push_back(
        {std::move(path), AnimatedProperty::Float, std::move(field), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SpriteKeys(std::string path, std::vector<StepKey<std::string>> keys,
                                         std::string field) {
    SortKeys(keys);
    sprites_.push_back({std::move(path), std::move(field), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::ActiveKeys(std::string path, std::vector<StepKey<bool>> keys) {
    SortKeys(keys);
    actives_.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function) {
    AddEvent({time, std::move(function), std::nullopt});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function, float argument) {
    AddEvent({time, std::move(function), argument});
    return *this;
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // An event at 2.5 in a 2 second clip moves to 2.0, so it still fires at the end. upper_bound
    // then places it after the events of equal time.
    e.time = std::clamp(e.time, 0.0f, length_);
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
}

float AnimationClip::SampleTime(float t) const {
    if (length_ <= 0.0f) return 0.0f;
    if (!loop_) return std::clamp(t, 0.0f, length_);
    // On a 2 second loop, 5.0 samples at 1.0 and 4.0 samples at 0.0, so a looping clip never
    // samples its exact end.
    const float wrapped = std::fmod(std::max(t, 0.0f), length_);
    return wrapped;
}

}  // namespace platform
