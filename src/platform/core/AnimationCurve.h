/*
 * Declares a curve that owns its keyframes in time order and is sampled by time, with factories
 * for flat, straight and eased curves of two keys.
 */
#pragma once

#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes in value per unit of time: inTangent shapes the segment ending at this key,
    // outTangent the one leaving it.
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A designer curve: cubic Hermite segments between keyframes, clamped outside them.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float t) const;
    void AddKey(Keyframe k);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
