#pragma once

namespace platform {

/// A peak compressor with no look-ahead, then a soft clip above its threshold, so that any
/// sum of sources leaves it strictly inside [-1, 1] and loud moments duck instead of crackling.
class Limiter {
  public:
    explicit Limiter(int sampleRate, float threshold = 0.89f, float attackSeconds = 0.002f,
                     float releaseSeconds = 0.15f);

    /// Works in place on interleaved stereo frames.
    void Process(float* stereo, int frames);
    /// The gain applied to the last frame (1: no reduction).
    float currentGain() const;
    void Reset() { envelope_ = 0.0f; }

  private:
    float SoftClip(float x) const;

    float threshold_;
    float attack_;
    float release_;
    float envelope_ = 0.0f;
};

}  // namespace platform
