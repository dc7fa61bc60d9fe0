/*
 * Filters one sample at a time, with a one-pole smoother or a biquad chosen by the spec's type.
 * SetCutoff only recomputes coefficients and leaves the sample history alone, so the cutoff can
 * move between Process calls without restarting the filter.
 */
#include "platform/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

SynthFilter::SynthFilter(const FilterSpec& spec, int sampleRate)
    : spec_(spec), sampleRate_(static_cast<float>(sampleRate)) {
    SetCutoff(spec.cutoffHz);
}

void SynthFilter::SetCutoff(float hz) {
    constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
    // Keeps the cutoff below half the sample rate, where the formulas stop holding; at 48000 Hz
    // the top is 21600.
    const float fc = std::clamp(hz, 10.0f, 0.45f * sampleRate_);
    switch (spec_.type) {
        case FilterType::None:
            return;
        case FilterType::LowPass:
        case FilterType::HighPass:
            // For 1000 Hz at 48000 Hz this is about 0.123, the share of the gap to the input
            // closed per sample.
            a_ = 1.0f - std::exp(-kTwoPi * fc / sampleRate_);
            return;
        case FilterType::ResonantLowPass:
        case FilterType::ResonantHighPass:
        case FilterType::BandPass:
            break;
    }
    const float w = kTwoPi * fc / sampleRate_;
    const float cw = std::cos(w);
    // The floor on resonance prevents a division by zero.
    const float alpha = std::sin(w) / (2.0f * std::max(spec_.resonance, 0.1f));
    const float a0 = 1.0f + alpha;
    float b0 = 0, b1 = 0, b2 = 0;
    if (spec_.type == FilterType::ResonantLowPass) {
        b1 = 1.0f - cw;
        b0 = b2 = b1 / 2.0f;
    } else if (spec_.type == FilterType::ResonantHighPass) {
        b1 = -(1.0f + cw);
        b0 = b2 = (1.0f + cw) / 2.0f;
    } else {
        b0 = alpha;
        b2 = -alpha;
    }
    // Dividing by a0 here spares Process a division per sample.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

float SynthFilter::Process(float x) {
    switch (spec_.type) {
        case FilterType::None:
            return x;
        case FilterType::LowPass:
            lp_ += a_ * (x - lp_);
            return lp_;
        case FilterType::HighPass:
            lp_ += a_ * (x - lp_);
            return x - lp_;
        default:
            break;
    }
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    // Flushes a fading tail to zero before it reaches slow denormal floats.
    y1_ = std::fabs(y) < 1e-20f ? 0.0f : y;
    return y;
}

}  // namespace platform
