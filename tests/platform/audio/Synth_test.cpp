/*
 * Tests sound synthesis by measuring the rendered samples instead of comparing them with stored
 * audio. Small helpers turn a buffer into loudness, offset or pitch, and Held supplies a plain
 * tone with a flat level to measure. The tests climb from single tones through filters and
 * envelopes to the step sequencer, where Pattern::Parse makes the notes that a Stem carries into
 * StepSequencer::Render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "AudioTestSupport.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/StepSequencer.h"
#include "platform/core/Errors.h"

namespace soul::test {
namespace {

using namespace platform;

// Measures the half-open range from..to. The end is clamped to the buffer, so the default means
// "up to the end", and an empty range gives 0 instead of a division by zero.
float Rms(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, v.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(v[i]) * v[i];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Sums in double because the offsets looked for go down to 1e-6, which a float sum over thousands
// of samples could blur.
double Mean(const std::vector<float>& v) {
    double sum = 0.0;
    for (float x : v) sum += x;
    return v.empty() ? 0.0 : sum / double(v.size());
}

// Counts changes of sign between neighbours, with zero counted as positive. The range isn't
// clamped, so the caller must keep `to` within the buffer. A sine crosses twice per cycle.
int ZeroCrossings(const std::vector<float>& v, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0.0f) != (v[i] < 0.0f);
    return n;
}

// Builds a tone that sits at full level for its whole gate: 1 ms attack, no decay, sustain 1, 1 ms
// release. That makes its loudness predictable, and the short ramps soften its edges. Fields not
// set here keep their defaults.
Tone Held(Waveform wave, float hz, float seconds) {
    Tone t;
    t.wave = wave;
    t.startHz = hz;
    t.gate = seconds;
    t.envelope = {0.001f, 0.0f, 1.0f, 0.001f};
    return t;
}

TEST(SoundSynthTest, ClipsHaveTheRequestedLengthAndAreNotSilent) {
    for (const Waveform w :
         {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle, Waveform::Noise}) {
        // The tone takes 0.2 s of gate plus 0.3 s of release. The lengths therefore cut it inside
        // the gate, cut it inside the release, and run on past its end.
        for (const float length : {0.05f, 0.35f, 1.2f}) {
            SCOPED_TRACE(testing::Message() << int(w) << " " << length);
            SoundSpec spec{"fx", length, 1.0f, {}};
            Tone t = Held(w, 330.0f, 0.2f);
            t.envelope = {0.01f, 0.05f, 0.6f, 0.3f};
            t.endHz = 110.0f;
            spec.tones.push_back(t);
            const AudioClip clip = SoundSynth::Render(spec);
            EXPECT_EQ(clip.name(), "fx");
            EXPECT_EQ(clip.channels(), 1);
            EXPECT_EQ(clip.frequency(), 48000);
            EXPECT_EQ(clip.samples(), std::lround(length * 48000.0f));
            EXPECT_NEAR(clip.length(), length, 1e-4f);
            EXPECT_GT(Rms(clip.data()), 0.05f);
            EXPECT_LE(Peak(clip.data()), 0.98f);
        }
    }
}

TEST(SoundSynthTest, LayersAreMixedAndAutoLengthCoversTheLastTone) {
    // A length of 0 asks for one worked out from the tones.
    SoundSpec spec{"boom", 0.0f, 3.0f, {}};
    Tone low = Held(Waveform::Sine, 60.0f, 0.3f);
    Tone late = Held(Waveform::Noise, 8000.0f, 0.2f);
    late.delay = 0.4f;
    spec.tones = {low, late};
    const AudioClip clip = SoundSynth::Render(spec);
    // The late tone ends last: 0.4 s delay, 0.2 s gate and 1 ms release give 28848 samples. The
    // low tone is over by sample 14448 and the late one starts at 19200, which sets the three
    // windows measured below.
    EXPECT_EQ(clip.samples(), std::lround((0.4f + 0.2f + 0.001f) * 48000.0f));
    const auto& d = clip.data();
    EXPECT_GT(Rms(d, 0, 14000), 0.1f);  // the low layer
    // The gap between them holds only the DC blocker settling after the low layer's sudden
    // stop: subsonic and well down.
    EXPECT_LT(Rms(d, 15000, 19000), 0.05f * Rms(d, 0, 14000));
    EXPECT_GT(Rms(d, 20000, 28000), 0.1f);  // the late layer
    EXPECT_LE(Peak(d), 0.98f) << "gain 3 is scaled back below full scale";
}

TEST(SoundSynthTest, RenderingIsRepeatableAndSeedsMatter) {
    SoundSpec spec{"hiss", 0.2f, 1.0f, {Held(Waveform::Noise, 48000.0f, 0.2f)}};
    // A plain auto copies the samples, so they outlive the temporary clip.
    const auto a = SoundSynth::Render(spec).data();
    EXPECT_EQ(a, SoundSynth::Render(spec).data());
    // Nothing but the seed changes, so a difference in the samples can come from nowhere else.
    spec.tones[0].seed = 99;
    EXPECT_NE(a, SoundSynth::Render(spec).data());
}

TEST(SoundSynthTest, DcIsTakenOutOfPulsesOneShotsAndLoops) {
    // A pulse of any duty averages zero and keeps its full swing.
    for (const float duty : {0.1f, 0.25f, 0.5f, 0.8f}) {
        Oscillator osc(Waveform::Square, 48000, duty);
        std::vector<float> d(48000);
        for (float& x : d) x = osc.Next(440.0f);  // exactly 440 cycles
        EXPECT_NEAR(Mean(d), 0.0, 1e-3) << duty;
        const auto [lo, hi] = std::minmax_element(d.begin(), d.end());
        // The distance between the extremes is checked, not the peak, because a zero mean makes
        // the levels uneven. At duty 0.1 they lie about 1.8 and 0.2 from zero on opposite sides,
        // still 2 apart.
        EXPECT_NEAR(*hi - *lo, 2.0f, 0.1f) << duty;
    }

    // A one-shot that leans to one side (a slow half wave) still starts and ends at silence.
    const auto thump =
        SoundSynth::Render({"thump", 0.4f, 1.0f, {Held(Waveform::Sine, 4.0f, 0.1f)}});
    // A 4 Hz sine held for 0.1 s gets through 0.4 of a cycle and never goes below zero, so the raw
    // tone has a large offset to remove.
    const auto& d = thump.data();
    EXPECT_LT(std::fabs(Mean(d)), 0.01 * Peak(d));
    EXPECT_LT(std::fabs(d.front()), 0.01f);
    EXPECT_LT(Peak(d, d.size() - 96), 0.01f * Peak(d));

    // A loop loses its offset and nothing else, so its seam is as smooth as before.
    std::vector<float> loop(4800);
    for (size_t i = 0; i < loop.size(); ++i) {
        // One whole sine cycle averages zero, which leaves 0.3 as the only offset to take away.
        loop[i] = 0.3f + 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * float(i) / 4800.0f);
    }
    const std::vector<float> before = loop;
    SoundSynth::CentreLoop(loop);
    EXPECT_NEAR(Mean(loop), 0.0, 1e-6);
    // Checks eleven points spread over the cycle. Each must have dropped by the same 0.3, which a
    // high-pass filter with its settling time would not achieve.
    for (size_t i = 0; i < loop.size(); i += 479) EXPECT_NEAR(loop[i], before[i] - 0.3f, 1e-5f);
}

TEST(SoundSynthTest, PitchSweepsMoveTheFrequency) {
    struct Case {
        SweepCurve curve;
        float midHz;  // the expected pitch half way
    };
    // Half way from 2000 to 200 Hz, the linear sweep is at the average, 1100, and the exponential
    // one at sqrt(2000 * 200) = 632.5. The expected ease-out value is the exponential curve read
    // at 0.75 instead of 0.5, since 1 - 0.5 * 0.5 = 0.75: 2000 * 0.1^0.75 = 355.7.
    for (const Case c : {Case{SweepCurve::Linear, 1100.0f}, Case{SweepCurve::Exponential, 632.5f},
                         Case{SweepCurve::EaseOut, 355.7f}}) {
        SCOPED_TRACE(int(c.curve));
        Tone t = Held(Waveform::Sine, 2000.0f, 1.0f);
        t.endHz = 200.0f;
        t.curve = c.curve;
        t.sweepSeconds = 1.0f;
        const auto d = SoundSynth::Render({"zap", 1.0f, 1.0f, {t}}).data();
        // Crossings in 0.1 s about the middle: two per cycle.
        const float mid = ZeroCrossings(d, 21600, 26400) / 2.0f / 0.1f;
        // The 8% margin allows for counting whole crossings and for the pitch moving during the
        // window.
        EXPECT_NEAR(mid, c.midHz, c.midHz * 0.08f);
        // Compares the first and last tenth of a second. The linear sweep comes closest to the
        // limit: it averages 1910 Hz and then 290 Hz, a ratio of about 6.6.
        EXPECT_GT(ZeroCrossings(d, 0, 4800), ZeroCrossings(d, 43200, 48000) * 5);
    }
}

TEST(SoundSynthTest, FiltersCutTheirStopBand) {
    struct Case {
        FilterType type;
        float cutoff;
        float passHz;
        float stopHz;
        // The first four cases leave this at its default; the band-pass case sets 2.
        float q = 0.707f;
    };
    for (const Case c : {Case{FilterType::LowPass, 300.0f, 40.0f, 8000.0f},
                         Case{FilterType::HighPass, 3000.0f, 12000.0f, 60.0f},
                         Case{FilterType::ResonantLowPass, 500.0f, 100.0f, 8000.0f},
                         Case{FilterType::ResonantHighPass, 2000.0f, 10000.0f, 100.0f},
                         Case{FilterType::BandPass, 1000.0f, 1000.0f, 9000.0f, 2.0f}}) {
        SCOPED_TRACE(int(c.type));
        auto level = [&](float hz) {
            Tone t = Held(Waveform::Sine, hz, 0.5f);
            t.filter = {c.type, c.cutoff, 0.0f, c.q};
            // Starting 0.1 s in leaves out the filter's settling, and stopping at sample 20000
            // stays clear of the release at 24000.
            return Rms(SoundSynth::Render({"f", 0.5f, 1.0f, {t}}).data(), 4800, 20000);
        };
        // The RMS of a full-scale sine, about 0.707. The limits come to roughly 0.42 in the pass
        // band and 0.085 in the stop band.
        const float unfiltered = 1.0f / std::sqrt(2.0f);
        EXPECT_GT(level(c.passHz), 0.6f * unfiltered);
        EXPECT_LT(level(c.stopHz), 0.12f * unfiltered);
    }
}

TEST(SoundSynthTest, ResonanceRingsAtTheCutoff) {
    auto level = [](float q) {
        Tone t = Held(Waveform::Sine, 1000.0f, 0.5f);
        t.filter = {FilterType::ResonantLowPass, 1000.0f, 0.0f, q};
        // The gain of 0.2 leaves room for the resonance. At gain 1 the 0.98 ceiling would hold the
        // ringing render down and hide the ratio being tested.
        return Rms(SoundSynth::Render({"r", 0.5f, 0.2f, {t}}).data(), 4800, 20000);
    };
    EXPECT_GT(level(6.0f), 4.0f * level(0.707f));
}

TEST(EnvelopeTest, AttackDecaySustainRelease) {
    const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t;
        float gate;
        float level;
    };
    // Decay is linear: t = 0.2 is half way from 1 to 0.5, hence 0.75. Release follows a square: at
    // 1.2 half of its 0.4 s is left, so the level is 0.5 * 0.5 * 0.5 = 0.125. With a gate of 0.05
    // the attack has reached just 0.5, and the release starts from there, giving 0.125 again 0.2 s
    // later.
    for (const Case c : {Case{-0.1f, 1.0f, 0.0f}, Case{0.05f, 1.0f, 0.5f}, Case{0.1f, 1.0f, 1.0f},
                         Case{0.2f, 1.0f, 0.75f}, Case{0.6f, 1.0f, 0.5f}, Case{1.0f, 1.0f, 0.5f},
                         Case{1.2f, 1.0f, 0.125f}, Case{1.4f, 1.0f, 0.0f},
                         Case{0.05f, 0.05f, 0.5f},    // released during the attack:
                         Case{0.25f, 0.05f, 0.125f},  // falls from where it was
                         Case{5.0f, 1.0f, 0.0f}}) {
        EXPECT_NEAR(e.Level(c.t, c.gate), c.level, 1e-5f) << c.t << " gate " << c.gate;
    }
    EXPECT_FLOAT_EQ(e.Length(1.0f), 1.4f);
}

// The half-second release is longer than one sequencer step at the tempos used here, so notes
// overlap and can ring past the loop's end.
Instrument Pad() {
    Instrument ins;
    ins.wave = Waveform::Triangle;
    ins.envelope = {0.01f, 0.1f, 0.8f, 0.5f};
    return ins;
}

TEST(StepSequencerTest, StemsShareOneLengthAndLoopTogether) {
    // A step is a quarter of a beat, 0.125 s here, so 4 bars of 16 steps make 64.
    const StepSequencer seq(120.0f, 4);  // 4 bars of 4/4 at 120 bpm: 8 s
    EXPECT_EQ(seq.stepCount(), 64);
    EXPECT_EQ(seq.frames(), 8 * 48000);
    Instrument kick;
    kick.wave = Waveform::Sine;
    kick.sweepSemitones = 24.0f;
    kick.envelope = {0.001f, 0.15f, 0.0f, 0.05f};
    Instrument hat;
    hat.wave = Waveform::Noise;
    hat.rootNote = 127.0f;
    hat.envelope = {0.001f, 0.03f, 0.0f, 0.02f};
    hat.filter = {FilterType::HighPass, 6000.0f, 0.0f, 0.707f};
    Instrument bass = Pad();
    bass.wave = Waveform::Saw;
    bass.filter = {FilterType::ResonantLowPass, 800.0f, 0.0f, 2.0f};
    // The first three patterns are one bar of 16 steps and the lead spells out all 64, yet each
    // clip must come out at the sequencer's full length. Parse gets the instrument because X and x
    // name no pitch and take its root note.
    const std::vector<Stem> stems{
        {"drums", kick, Pattern::Parse("X . . . x . . . | X . . . x . x .", kick), 1.0f},
        {"hats", hat, Pattern::Parse(". . x . . . x . . . x . . . x x", hat), 1.0f},
        {"bass", bass, Pattern::Parse("C2 - - . C2 - Eb2 - | G1 - - - Bb1 - C2 .", bass), 1.0f},
        {"lead", Pad(),
         Pattern::Parse("C4 - - - - - - - G4 - - - Eb4 - - - "
                        "F4 - - - - - - - D4 - - - - - - - "
                        "C4 - - - - - - - G4 - - - Bb4 - - - "
                        "C5 - - - - - - - - - - - - - - -"),
         0.8f}};
    for (const Stem& s : stems) {
        SCOPED_TRACE(s.name);
        const AudioClip clip = seq.Render(s);
        EXPECT_EQ(clip.name(), s.name);
        EXPECT_EQ(clip.samples(), seq.frames());
        EXPECT_GT(Rms(clip.data()), 0.01f);
        EXPECT_LE(Peak(clip.data()), 0.9f);
        EXPECT_NEAR(Mean(clip.data()), 0.0, 1e-4) << "the kick's sweeps lean to one side";
    }
}

TEST(StepSequencerTest, NotesRingingPastTheEndWrapToTheStart) {
    const StepSequencer seq(150.0f, 1);  // 16 steps of 0.1 s
    // Fifteen rests put the note at 1.5 s, sample 72000. Its gate and release last until 2.1 s,
    // which is 0.5 s past the loop's end, so the wrapped tail stops near sample 24000, well before
    // the silent stretch checked below.
    Stem s{"pad", Pad(), Pattern::Parse(". . . . . . . . . . . . . . . C3"), 1.0f};
    const auto d = seq.Render(s).data();
    ASSERT_EQ(d.size(), 76800u);
    // The last step's note (0.1 s plus 0.5 s release) carries on into the loop's start.
    EXPECT_GT(Rms(d, 0, 4800), 0.05f);
    // Silent in between: flat, at most the loop's centring offset.
    const auto [lo, hi] = std::minmax_element(d.begin() + 40000, d.begin() + 70000);
    EXPECT_LT(*hi - *lo, 1e-6f);
    EXPECT_LT(std::fabs(*hi), 1e-3f);
    // And the join is smooth: no jump bigger than the wave's own steps.
    float step = 0.0f;
    // Finds the largest jump between neighbours inside the loop, as a measure of how steep the
    // wave itself gets.
    for (size_t i = 1; i < d.size(); ++i) step = std::max(step, std::fabs(d[i] - d[i - 1]));
    EXPECT_LT(std::fabs(d.front() - d.back()), 2.0f * step + 1e-6f);
}

TEST(StepSequencerTest, PatternsParseNotesHoldsAndRests) {
    Instrument drum;
    drum.rootNote = 36.0f;
    // Bars are for the eye and take up no step, so these ten tokens make ten steps. A dash
    // lengthens the note before it, and a dot is a rest.
    const Pattern p = Pattern::Parse("C4 - . A4 | x X Bb2 - - C#-1", drum);
    EXPECT_EQ(p.steps, 10);
    struct Want {
        int step;
        int length;
        float note;
        float velocity;
    };
    // "C4 -" becomes one note of length 2 and "Bb2 - -" one of length 3. Note numbers follow MIDI,
    // with C4 at 60 and C#-1 at 1. Both x and X play root note 36, the small one at velocity 0.7.
    const std::vector<Want> want{{0, 2, 60, 1}, {3, 1, 69, 1}, {4, 1, 36, 0.7f},
                                 {5, 1, 36, 1}, {6, 3, 46, 1}, {9, 1, 1, 1}};
    // Must be an ASSERT: the loop below indexes both lists by the same counter.
    ASSERT_EQ(p.notes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(p.notes[i].step, want[i].step) << i;
        EXPECT_EQ(p.notes[i].length, want[i].length) << i;
        EXPECT_EQ(p.notes[i].note, want[i].note) << i;
        EXPECT_FLOAT_EQ(p.notes[i].velocity, want[i].velocity) << i;
    }
    // In turn: a letter that is no note, a note without an octave, trailing characters, an empty
    // pattern, and bars with no step between them.
    for (const char* bad : {"C4 H2", "C", "C4x", "", "| |"}) {
        EXPECT_THROW(Pattern::Parse(bad), ContentError) << bad;
    }
    EXPECT_FLOAT_EQ(StepSequencer::NoteFrequency(69.0f), 440.0f);
    // Middle C lies nine semitones under A4: 440 * 2^(-9/12) = 261.626.
    EXPECT_NEAR(StepSequencer::NoteFrequency(60.0f), 261.626f, 0.01f);
}

}  // namespace
}  // namespace soul::test
