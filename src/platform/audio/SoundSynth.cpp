/*
 * Synthesizes sound effects as mono clips. Render sizes a buffer, lets MixTone add each tone into
 * it, then applies gain, removes DC and fits the peak, in that order. MixTone runs an oscillator
 * through envelope, volume and filter one frame at a time, and can also wrap past the end to build
 * loops. The methods keep no state between calls.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Oscillator.h"

namespace platform {
namespace {

// Highest peak a rendered clip keeps: a little headroom below full scale.
constexpr float kClipCeiling = 0.98f;
// Corner of the one-shots' DC blocker: low enough to leave a 30 Hz boom its weight.
constexpr float kDcBlockHz = 12.0f;
// Filter sweeps recompute their coefficients this often, in frames.
constexpr int kFilterUpdateFrames = 16;

}  // namespace

// The eased curves only reshape u and then share the geometric interpolation below. From 440 to
// 110 at u = 0.5, Exponential gives 220, Linear 275 and EaseOut, with u raised to 0.75, about 156.
float SweepValue(float from, float to, float u, SweepCurve curve) {
    u = std::clamp(u, 0.0f, 1.0f);
    switch (curve) {
        case SweepCurve::Linear:
            return from + (to - from) * u;
        case SweepCurve::EaseOut:
            u = 1.0f - (1.0f - u) * (1.0f - u);
            break;
        case SweepCurve::EaseIn:
            u = u * u;
            break;
        case SweepCurve::Exponential:
            break;
    }
    // A ratio needs both ends positive; otherwise the reshaped u is applied linearly.
    if (from <= 0.0f || to <= 0.0f) return from + (to - from) * u;
    return from * std::pow(to / from, u);
}

void SoundSynth::MixTone(const Tone& tone, float* out, int64_t frames, int64_t startFrame,
                         int sampleRate, bool wrap) {
    if (frames <= 0) return;
    const auto rate = static_cast<float>(sampleRate);
    const float length = tone.envelope.Length(tone.gate);
    const auto count = static_cast<int64_t>(std::ceil(length * rate));
    const float endHz = tone.endHz > 0.0f ? tone.endHz : tone.startHz;
    const float sweep = tone.sweepSeconds > 0.0f ? tone.sweepSeconds : length;
    const float endCutoff =
        tone.filter.endCutoffHz > 0.0f ? tone.filter.endCutoffHz : tone.filter.cutoffHz;
    const bool cutoffSweeps = endCutoff != tone.filter.cutoffHz;
    const float vibratoRate = 2.0f * std::numbers::pi_v<float> * tone.vibratoHz;

    Oscillator osc(tone.wave, sampleRate, tone.duty, tone.seed);
    SynthFilter filter(tone.filter, sampleRate);
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = startFrame + i;
        // Frames before the buffer are not heard, but their time still counts for pitch and
        // envelope, which follow i.
        if (at < 0) continue;
        if (at >= frames) {
            if (!wrap) break;
            // The remainder lets a tone longer than the loop go round more than once: frame 250 of
            // a 100-frame loop lands on 50.
            at %= frames;
        }
        const float t = static_cast<float>(i) / rate;
        float hz = SweepValue(tone.startHz, endHz, t / sweep, tone.curve);
        if (tone.vibratoSemitones != 0.0f) {
            // Twelve semitones double the frequency, so a depth of 12 swings between half and
            // twice the pitch.
            hz *= std::exp2(tone.vibratoSemitones * std::sin(vibratoRate * t) / 12.0f);
        }
        if (cutoffSweeps && i % kFilterUpdateFrames == 0) {
            // The cutoff sweep spans the whole tone, release included, whatever sweepSeconds says.
            filter.SetCutoff(
                SweepValue(tone.filter.cutoffHz, endCutoff, t / length, SweepCurve::Exponential));
        }
        const float x = osc.Next(hz) * tone.envelope.Level(t, tone.gate) * tone.volume;
        out[at] += filter.Process(x);
    }
}

void SoundSynth::FitPeak(std::vector<float>& samples, float ceiling) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence leaves here too, before the division by the peak.
    if (peak <= ceiling) return;
    const float scale = ceiling / peak;
    for (float& s : samples) s *= scale;
}

void SoundSynth::BlockDc(std::vector<float>& samples, int sampleRate) {
    // At 48 kHz this is about 0.9984; the closer to 1, the lower the corner.
    const float r =
        std::exp(-2.0f * std::numbers::pi_v<float> * kDcBlockHz / static_cast<float>(sampleRate));
    float x1 = 0.0f;
    float y1 = 0.0f;
    for (float& x : samples) {
        // A constant input of 1 comes out as 1, r, r * r and so on, fading to zero, while fast
        // changes pass almost unaltered.
        y1 = x - x1 + r * y1;
        x1 = x;
        x = y1;
    }
}

void SoundSynth::CentreLoop(std::vector<float>& samples) {
    if (samples.empty()) return;
    // Summed in double, since a float total would lose small samples over a long loop.
    double sum = 0.0;
    for (float x : samples) sum += x;
    const auto mean = static_cast<float>(sum / static_cast<double>(samples.size()));
    for (float& x : samples) x -= mean;
}

AudioClip SoundSynth::Render(const SoundSpec& spec, int sampleRate) {
    float length = spec.length;
    if (length <= 0.0f) {
        // The latest end wins, so a short tone with a long delay can set the length. With no tones
        // the clip is empty.
        for (const Tone& t : spec.tones) length = std::max(length, EndTime(t));
    }
    const auto frames = static_cast<int64_t>(std::lround(length * static_cast<float>(sampleRate)));
    std::vector<float> data(static_cast<size_t>(std::max<int64_t>(frames, 0)), 0.0f);
    for (const Tone& t : spec.tones) {
        const auto start =
            static_cast<int64_t>(std::lround(t.delay * static_cast<float>(sampleRate)));
        MixTone(t, data.data(), frames, start, sampleRate, false);
    }
    for (float& s : data) s *= spec.gain;
    // Runs before FitPeak because the high-pass can raise the peak.
    BlockDc(data, sampleRate);
    FitPeak(data, kClipCeiling);
    return AudioClip(spec.name, std::move(data), 1, sampleRate);
}

}  // namespace platform
