#pragma once

#include <cstdint>

#include "platform/audio/SynthTypes.h"

namespace platform {

/// A band-limited oscillator (PolyBLEP at the steps of saws and squares, PolyBLAMP at the
/// corners of triangles). Noise is sample-and-hold at the frequency, so
/// low notes rumble and a frequency at or above the sample rate is white.
class Oscillator {
  public:
    Oscillator(Waveform wave, int sampleRate, float duty = 0.5f, uint32_t seed = 1);

    /// The next sample at `hz`: in [-1, 1], except that a square of duty d is shifted down by
    /// 2d - 1 so that it averages zero.
    float Next(float hz);

  private:
    float NextNoise();

    Waveform wave_;
    float sampleRate_;
    float duty_;
    uint32_t noiseState_;
    float held_ = 0.0f;
    double phase_ = 0.0;
};

}  // namespace platform
