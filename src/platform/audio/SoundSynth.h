#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthTypes.h"

namespace platform {

/// One voice of a sound: an oscillator with a pitch sweep and vibrato, through an envelope
/// and a filter.
struct Tone {
    Waveform wave = Waveform::Sine;
    float startHz = 440.0f;
    /// 0: no sweep.
    float endHz = 0.0f;
    SweepCurve curve = SweepCurve::Exponential;
    /// 0: the sweep lasts the whole tone, release included.
    float sweepSeconds = 0.0f;
    /// Square waves: the high part of the cycle, 0.05..0.95.
    float duty = 0.5f;
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float volume = 1.0f;
    /// Seconds from the start of the sound.
    float delay = 0.0f;
    /// Seconds held before the release.
    float gate = 0.1f;
    Envelope envelope;
    FilterSpec filter;
    uint32_t seed = 1;
};

/// A sound effect: layered tones rendered into one mono clip.
struct SoundSpec {
    std::string name;
    /// Seconds; 0: until the last tone has faded.
    float length = 0.0f;
    float gain = 1.0f;
    std::vector<Tone> tones;
};

/// Renders synthesized sounds into clips (once, at start).
class SoundSynth {
  public:
    static constexpr int kSampleRate = 48000;

    /// A mono clip exactly `spec.length` seconds long (rounded to frames), scaled down only
    /// if the layers together would pass full scale.
    static AudioClip Render(const SoundSpec& spec, int sampleRate = kSampleRate);
    /// Seconds from the sound's start until `tone` is silent.
    static float EndTime(const Tone& tone) { return tone.delay + tone.envelope.Length(tone.gate); }
    /// Adds `tone` into `out` (`frames` long) from frame `startFrame`. Past the end it wraps
    /// to the start when `wrap` (seamless loops), else it is cut off.
    static void MixTone(const Tone& tone, float* out, int64_t frames, int64_t startFrame,
                        int sampleRate, bool wrap);
    /// Scales `samples` down so its peak is at most `ceiling`; quieter ones are left alone.
    static void FitPeak(std::vector<float>& samples, float ceiling);
    /// Takes the DC out of a one-shot with a gentle high-pass, below any pitch we play, so it
    /// still starts from silence.
    static void BlockDc(std::vector<float>& samples, int sampleRate);
    /// Takes the DC out of a loop by removing its mean: exact, cheap, and the seam stays as
    /// it was.
    static void CentreLoop(std::vector<float>& samples);
};

}  // namespace platform
