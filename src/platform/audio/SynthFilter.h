#pragma once

#include "platform/audio/SynthTypes.h"

namespace platform {

enum class FilterType { None, LowPass, HighPass, ResonantLowPass, ResonantHighPass, BandPass };

/// What a tone is filtered by. The cutoff can sweep over the tone's length.
struct FilterSpec {
    FilterType type = FilterType::None;
    float cutoffHz = 2000.0f;
    /// 0: no sweep.
    float endCutoffHz = 0.0f;
    /// Q of the resonant and band-pass kinds (0.707 is flat; higher rings at the cutoff).
    float resonance = 0.707f;
};

/// One-pole low/high-pass (gentle, 6 dB/octave) or an RBJ biquad (12 dB/octave, resonant).
class SynthFilter {
  public:
    SynthFilter(const FilterSpec& spec, int sampleRate);

    /// Moves the cutoff; cheap for the one-pole kinds, a few trig calls for biquads.
    void SetCutoff(float hz);
    float Process(float x);

  private:
    FilterSpec spec_;
    float sampleRate_;
    float a_ = 1.0f;  // one-pole coefficient
    float lp_ = 0.0f;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace platform
