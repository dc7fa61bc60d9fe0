#pragma once

namespace platform {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

/// How a sweep moves from its start to its end value over its time.
enum class SweepCurve {
    Linear,       // evenly in Hz
    Exponential,  // evenly in pitch (octaves per second)
    EaseOut,      // in pitch, fast at first (zaps, drum hits)
    EaseIn,       // in pitch, slow at first (risers)
};

/// `from` to `to` at `u` in [0, 1] along `curve`; the pitch curves need both above 0.
float SweepValue(float from, float to, float u, SweepCurve curve);

}  // namespace platform
