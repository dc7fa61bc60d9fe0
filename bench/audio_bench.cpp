// Mixer and synthesizer cost. Run from build/release.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/StepSequencer.h"
#include "platform/audio/VoiceMixer.h"

namespace {

using namespace platform;

constexpr int kRate = 48000;
// Frames per Render call, not samples: 512 frames at 48,000 Hz are about 10.7 ms of sound, and a
// stereo buffer holds 1,024 floats.
constexpr int kBlock = 512;

// Makes a sine clip with interleaved channels, each carrying the same sample. Half a second in
// stereo is 24,000 frames and 48,000 floats. The peak is 0.8.
std::shared_ptr<const AudioClip> Noteish(float seconds, float hz, int channels) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> d(static_cast<size_t>(n * channels));
    for (int i = 0; i < n; ++i) {
        const float s = 0.8f * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / kRate);
        for (int c = 0; c < channels; ++c) d[static_cast<size_t>(i * channels + c)] = s;
    }
    return AudioClip::Create("note", std::move(d), channels, kRate);
}

// CPU time per second of audio, as a percentage of one core: the "cpu%" column
// (Google Benchmark prints an inverted rate with an "s" after it).
void ReportLoad(benchmark::State& state, int framesPerIteration) {
    // Call this after the timing loop, when iterations() holds the final count. 1,000 iterations
    // of 512 frames are about 10.67 s of audio. If they took 0.1 s of CPU, the counter holds
    // 0.1067, the rate is 1.067 and its inverse is 0.94, which reads as 0.94 % of a core.
    const double audioSeconds =
        static_cast<double>(state.iterations()) * framesPerIteration / kRate;
    state.counters["cpu%"] = benchmark::Counter(
        audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 64 looping voices, each at its own pitch, through groups and the limiter.
void BM_Mix64VoicesWithPitch(benchmark::State& state) {
    // How many voices, counted from index 0, get a two-channel clip. The registered arguments 0
    // and 64 compare all mono with all stereo.
    const int stereoVoices = static_cast<int>(state.range(0));
    AudioMixer mixer;
    VoiceMixer m(kRate, 64, &mixer);
    // Clip lengths run from 1.3 s to 1.93 s and pitches from 0.7 to about 1.52, so the voices
    // reach their loop points at different times instead of all in the same block.
    for (int i = 0; i < 64; ++i) {
        m.Start(i, Noteish(1.3f + 0.01f * i, 110.0f + 13.0f * i, i < stereoVoices ? 2 : 1), 0.0,
                0.7f + 0.013f * static_cast<float>(i));
        // Without looping the clips would run out after a few seconds of audio, and the remaining
        // iterations would time a mixer with nothing to play.
        m.voice(i).loop = true;
        m.voice(i).volume = 0.8f;
        // Spreads the voices over groups 1, 2 and 3, with 22, 21 and 21 voices.
        m.voice(i).group = 1 + i % 3;
    }
    std::vector<float> out(2 * kBlock);
    for (auto _ : state) {
        m.Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    ReportLoad(state, kBlock);
}
BENCHMARK(BM_Mix64VoicesWithPitch)->Arg(0)->Arg(64)->ArgName("stereo");

void BM_LimiterOnly(benchmark::State& state) {
    Limiter lim(kRate);
    std::vector<float> out(2 * kBlock);
    // A sine that peaks at 3.0, far above full scale, so the limiter has gain to take away
    // throughout the run.
    for (size_t i = 0; i < out.size(); ++i) out[i] = 3.0f * std::sin(0.01f * static_cast<float>(i));
    std::vector<float> work(out.size());
    for (auto _ : state) {
        // Process works in place, so each round starts from a new copy of the loud signal;
        // otherwise the second round would be fed output that is already limited. The copy is part
        // of the measured time.
        work = out;
        lim.Process(work.data(), kBlock);
        benchmark::DoNotOptimize(work.data());
    }
    ReportLoad(state, kBlock);
}
BENCHMARK(BM_LimiterOnly);

// What start-up renders: three dozen layered effects and four 16 s stems.
void BM_RenderSoundSet(benchmark::State& state) {
    std::vector<SoundSpec> effects;
    for (int i = 0; i < 36; ++i) {
        SoundSpec s{"fx" + std::to_string(i), 0.15f + 0.02f * static_cast<float>(i % 10), 1.0f, {}};
        Tone body;
        // Cycles through the waveform values 0 to 3, so the 36 effects use each of the four nine
        // times.
        body.wave = static_cast<Waveform>(i % 4);
        body.startHz = 300.0f + 40.0f * i;
        body.endHz = 80.0f + 10.0f * i;
        body.gate = 0.1f;
        body.envelope = {0.003f, 0.05f, 0.5f, 0.15f};
        body.filter = {FilterType::ResonantLowPass, 4000.0f, 400.0f, 3.0f};
        Tone noise;
        noise.wave = Waveform::Noise;
        noise.startHz = 12000.0f;
        noise.endHz = 2000.0f;
        noise.gate = 0.05f;
        noise.envelope = {0.001f, 0.04f, 0.2f, 0.1f};
        noise.filter = {FilterType::HighPass, 1500.0f};
        // Starts as a copy of the body, so it keeps the same pitch sweep and envelope; then the
        // wave and gate change and the filter goes back to its default.
        Tone click = body;
        click.wave = Waveform::Square;
        click.gate = 0.02f;
        click.filter = {};
        s.tones = {body, noise, click};
        effects.push_back(s);
    }
    const StepSequencer seq(120.0f, 8);  // 16 s
    Instrument kick;
    kick.wave = Waveform::Sine;
    kick.sweepSemitones = 24.0f;
    kick.envelope = {0.001f, 0.15f, 0.0f, 0.05f};
    Instrument hat;
    hat.wave = Waveform::Noise;
    hat.rootNote = 127.0f;
    hat.envelope = {0.001f, 0.03f, 0.0f, 0.02f};
    hat.filter = {FilterType::HighPass, 6000.0f};
    Instrument bass;
    bass.wave = Waveform::Saw;
    bass.detuneCents = 8.0f;
    bass.envelope = {0.005f, 0.1f, 0.6f, 0.08f};
    bass.filter = {FilterType::ResonantLowPass, 900.0f, 300.0f, 2.5f};
    Instrument lead;
    lead.wave = Waveform::Square;
    lead.duty = 0.25f;
    lead.vibratoHz = 5.0f;
    lead.vibratoSemitones = 0.15f;
    lead.envelope = {0.01f, 0.1f, 0.7f, 0.3f};
    // Each pattern has 16 steps, so the four stems repeat in step. The instruments have to be
    // fully set up before this point, because they are handed to Parse and stored in the stems
    // here.
    const std::vector<Stem> stems{
        {"drums", kick, Pattern::Parse("X . . . x . . . X . . . x . x .", kick)},
        {"hats", hat, Pattern::Parse("x x X x x x X x x x X x x x X x", hat)},
        {"bass", bass, Pattern::Parse("C2 - C2 . Eb2 - C2 . G1 - G1 . Bb1 - C2 .", bass)},
        {"lead", lead, Pattern::Parse("C4 - - - G4 - - - Eb4 - - - F4 - D4 -", lead)}};
    // Specs, instruments and parsed patterns are built once above, so only rendering is timed.
    // Summing the sizes gives the optimizer a result that it has to keep.
    for (auto _ : state) {
        size_t frames = 0;
        for (const SoundSpec& s : effects) frames += SoundSynth::Render(s).data().size();
        for (const Stem& s : stems) frames += seq.Render(s).data().size();
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_RenderSoundSet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
