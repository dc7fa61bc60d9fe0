/*
 * Holds mixed stereo below full scale. Process follows the louder channel with an envelope,
 * derives one gain for both channels so the stereo balance stays put, and lets SoftClip catch
 * peaks the envelope is late for. The envelope carries over between calls, so blocks must arrive
 * in order.
 */
#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Each coefficient is the share of the old envelope kept per frame: 2 ms at 48 kHz gives
// exp(-1/96), about 0.99.
Limiter::Limiter(int sampleRate, float threshold, float attackSeconds, float releaseSeconds)
    : threshold_(threshold),
      attack_(std::exp(-1.0f / (attackSeconds * static_cast<float>(sampleRate)))),
      release_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(sampleRate)))) {}

float Limiter::currentGain() const {
    return envelope_ > threshold_ ? threshold_ / envelope_ : 1.0f;
}

float Limiter::SoftClip(float x) const {
    const float a = std::fabs(x);
    if (a <= threshold_) return x;
    // Slope 1 at the knee, approaching (never reaching) full scale.
    const float room = 1.0f - threshold_;
    // With a threshold of 0.89, an input of 1.0 becomes 0.89 + 0.11 * tanh(1), about 0.974.
    const float y = threshold_ + room * std::tanh((a - threshold_) / room);
    // In float, tanh rounds to exactly 1 for large inputs; the cap keeps the result under full
    // scale.
    return std::copysign(std::min(y, 0.99999f), x);
}

void Limiter::Process(float* stereo, int frames) {
    float env = envelope_;
    for (int i = 0; i < frames; ++i) {
        float& l = stereo[2 * i];
        float& r = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float coef = peak > env ? attack_ : release_;
        env = peak + coef * (env - peak);
        if (env < 1e-9f) env = 0.0f;  // no denormals in a silent tail
        const float gain = env > threshold_ ? threshold_ / env : 1.0f;
        l = SoftClip(l * gain);
        r = SoftClip(r * gain);
    }
    envelope_ = env;
}

}  // namespace platform
