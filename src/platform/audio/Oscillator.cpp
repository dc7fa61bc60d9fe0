#include "platform/audio/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Smooths the step of a saw or square over one sample each side of the jump.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// The same for the corner of a triangle: the integral of PolyBlep, for a slope change.
float PolyBlamp(float t, float dt) {
    if (t < dt) {
        t = t / dt - 1.0f;
        return -t * t * t / 3.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt + 1.0f;
        return t * t * t / 3.0f;
    }
    return 0.0f;
}

}  // namespace

Oscillator::Oscillator(Waveform wave, int sampleRate, float duty, uint32_t seed)
    : wave_(wave),
      sampleRate_(static_cast<float>(sampleRate)),
      duty_(std::clamp(duty, 0.05f, 0.95f)),
      noiseState_(seed ? seed : 0x9e3779b9u) {
    held_ = NextNoise();
}

float Oscillator::NextNoise() {
    // xorshift32: our own stream, so rendering sounds never moves the game's generator.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

float Oscillator::Next(float hz) {
    const float dt = std::max(0.0f, hz) / sampleRate_;
    const auto p = static_cast<float>(phase_);
    const float bdt = std::min(dt, 0.5f);
    float v = 0.0f;
    switch (wave_) {
        case Waveform::Sine:
            v = std::sin(2.0f * std::numbers::pi_v<float> * p);
            break;
        case Waveform::Saw:
            v = 2.0f * p - 1.0f - PolyBlep(p, bdt);
            break;
        case Waveform::Square: {
            v = p < duty_ ? 1.0f : -1.0f;
            v += PolyBlep(p, bdt);
            float q = p + 1.0f - duty_;
            if (q >= 1.0f) q -= 1.0f;
            v -= PolyBlep(q, bdt);
            // A narrow pulse is mostly low: centre it, or it would carry a DC offset.
            v -= 2.0f * duty_ - 1.0f;
            break;
        }
        case Waveform::Triangle: {
            // Falls from the top at 0, turns at the bottom at 0.5.
            v = 4.0f * std::fabs(p - 0.5f) - 1.0f;
            float q = p + 0.5f;
            if (q >= 1.0f) q -= 1.0f;
            v += 4.0f * bdt * (PolyBlamp(q, bdt) - PolyBlamp(p, bdt));
            break;
        }
        case Waveform::Noise:
            v = held_;
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        if (wave_ == Waveform::Noise) held_ = NextNoise();
    }
    return v;
}

}  // namespace platform
