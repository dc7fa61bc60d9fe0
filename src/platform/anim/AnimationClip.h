#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"

namespace platform {

/// A property a clip's curve drives. Transform properties are local to the bound object;
/// rotation is the angle about z in degrees. Colour channels and Float go through the
/// object's AnimatedTarget components.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    RotationZ,
    ScaleX,
    ScaleY,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Float,
};

/// A keyframed curve on the animator's object ("" path) or a descendant ("Body/Eye").
struct CurveTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    /// The AnimatedTarget property name: the colour's name for colour channels ("color"),
    /// the field's name for Float; unused for transform properties.
    std::string field;
    AnimationCurve curve;
};

/// A value held from its key's time until the next key (sprites, the active flag).
template <class T>
struct StepKey {
    float time = 0.0f;
    T value{};
};

/// Evaluates step keys sorted by time: the last key at or before `t`, else the first key.
template <class T>
const T* EvaluateStep(const std::vector<StepKey<T>>& keys, float t) {
    if (keys.empty()) return nullptr;
    const StepKey<T>* at = &keys.front();
    for (const StepKey<T>& k : keys) {
        if (k.time > t) break;
        at = &k;
    }
    return &at->value;
}

struct SpriteTrack {
    std::string path;
    std::string field = "sprite";
    std::vector<StepKey<std::string>> keys;
};

struct ActiveTrack {
    std::string path;
    std::vector<StepKey<bool>> keys;
};

/// Calls operation `function` by name on the animator's object when clip time passes `time`.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    std::optional<float> argument;
};

/// Keyframed properties and timed events over `length` seconds, built once and shared by
/// every animator that plays it.
class AnimationClip {
  public:
    AnimationClip(std::string name, float length, bool loop = false);

    AnimationClip& Curve(std::string path, AnimatedProperty property, AnimationCurve curve);
    /// A colour channel (ColorR..ColorA) of a target's colour property other than "color".
    AnimationClip& ColorCurve(std::string path, std::string colorName, AnimatedProperty channel,
                              AnimationCurve curve);
    AnimationClip& FloatCurve(std::string path, std::string field, AnimationCurve curve);
    AnimationClip& SpriteKeys(std::string path, std::vector<StepKey<std::string>> keys,
                              std::string field = "sprite");
    AnimationClip& ActiveKeys(std::string path, std::vector<StepKey<bool>> keys);
    /// `time` in clip seconds, clamped to [0, length].
    AnimationClip& Event(float time, std::string function);
    AnimationClip& Event(float time, std::string function, float argument);

    const std::string& name() const { return name_; }
    /// Seconds of one pass through the clip.
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<CurveTrack>& curves() const { return curves_; }
    const std::vector<SpriteTrack>& sprites() const { return sprites_; }
    const std::vector<ActiveTrack>& actives() const { return actives_; }
    /// Sorted by time; events at the same time keep the order they were added in.
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// The clip time at which cumulative state time `t` samples: wrapped when looping,
    /// held at the end otherwise.
    float SampleTime(float t) const;

  private:
    void AddEvent(AnimationEvent e);

    std::string name_;
    float length_;
    bool loop_;
    std::vector<CurveTrack> curves_;
    std::vector<SpriteTrack> sprites_;
    std::vector<ActiveTrack> actives_;
    std::vector<AnimationEvent> events_;
};

}  // namespace platform
