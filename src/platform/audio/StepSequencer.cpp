/*
 * Turns text grids into notes, and notes into looping music clips. Pattern::Parse makes one step
 * of each token except bar lines; Render repeats the pattern over the loop, builds a Tone per note
 * from the stem's instrument and mixes it into one mono buffer. Positions stay in steps until
 * StepFrame converts them to sample frames, and the frame count fixed in the constructor gives all
 * stems of one sequencer the same length.
 */
#include "platform/audio/StepSequencer.h"

#include <cassert>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/audio/SoundSynth.h"
#include "platform/core/Errors.h"

namespace platform {
namespace {

// Each stem keeps this much headroom so four of them together stay clear of the limiter.
constexpr float kStemCeiling = 0.9f;
constexpr float kAccentVelocity = 1.0f;
constexpr float kPlainVelocity = 0.7f;

// "C4" -> 60, "D#3" -> 51, "Bb2" -> 46; false when `token` is not a note.
bool ParseNote(const std::string& token, float& note) {
    // Semitones above C, indexed by letter from A. "Bb2" takes 11 for B, less 1 for the flat, and
    // 12 * (2 + 1) + 10 gives 46.
    static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.empty()) return false;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
    if (letter < 'A' || letter > 'G') return false;
    int semis = kOffsets[letter - 'A'];
    size_t i = 1;
    if (i < token.size() && (token[i] == '#' || token[i] == 'b')) {
        semis += token[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= token.size()) return false;
    int octave = 0;
    try {
        size_t used = 0;
        octave = std::stoi(token.substr(i), &used);
        // Rejects trailing characters, so "C4x" is no note. A signed octave passes: "C-1" gives 0.
        if (i + used != token.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    note = static_cast<float>(12 * (octave + 1) + semis);
    return true;
}

}  // namespace

Pattern Pattern::Parse(const std::string& grid, const Instrument& instrument) {
    Pattern p;
    p.steps = 0;
    std::istringstream in(grid);
    std::string token;
    // Points into p.notes, which may reallocate on push_back, so it is set again after each one.
    // Null at the start and after a rest, where "-" takes up a step but lengthens nothing.
    SeqNote* last = nullptr;
    while (in >> token) {
        if (token == "|") continue;
        const int step = p.steps++;
        if (token == "-") {
            if (last) ++last->length;
            continue;
        }
        if (token == ".") {
            last = nullptr;
            continue;
        }
        SeqNote n;
        n.step = step;
        if (token == "x" || token == "X") {
            n.note = instrument.rootNote;
            n.velocity = token == "X" ? kAccentVelocity : kPlainVelocity;
        } else if (!ParseNote(token, n.note)) {
            throw ContentError("pattern step " + std::to_string(step + 1) + ": '" + token +
                               "' is not a note, x, X, - or .");
        }
        p.notes.push_back(n);
        last = &p.notes.back();
    }
    if (p.steps == 0) throw ContentError("empty pattern");
    return p;
}

StepSequencer::StepSequencer(float bpm, int bars, int stepsPerBeat, int beatsPerBar, int sampleRate)
    : bpm_(bpm),
      bars_(bars),
      stepsPerBeat_(stepsPerBeat),
      beatsPerBar_(beatsPerBar),
      sampleRate_(sampleRate) {
    assert(bpm > 0 && bars > 0 && stepsPerBeat > 0 && beatsPerBar > 0);
    // StepFrame reads the tempo and rate members, so this has to follow their initialisation.
    frames_ = StepFrame(stepCount());
}

int64_t StepSequencer::StepFrame(int step) const {
    // Rounds from the loop's start rather than adding rounded steps, so errors don't pile up. At
    // 130 bpm, 4 steps per beat and 48000 Hz a step is 5538.46 frames: step 1 lands on 5538 and
    // step 2 on 11077, not 11076.
    return std::llround(step * stepSeconds() * sampleRate_);
}

float StepSequencer::NoteFrequency(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

AudioClip StepSequencer::Render(const Stem& stem) const {
    std::vector<float> data(static_cast<size_t>(frames_), 0.0f);
    const Instrument& ins = stem.instrument;
    // At least 1, or a pattern without steps would never advance the loop below.
    const int patternSteps = std::max(stem.pattern.steps, 1);
    for (int base = 0; base < stepCount(); base += patternSteps) {
        for (const SeqNote& n : stem.pattern.notes) {
            const int step = base + n.step;
            // The last repeat may be cut short: 24 steps in a 64-step loop start at 0, 24 and 48,
            // and the third pass drops its notes from step 16 on.
            if (step >= stepCount()) continue;
            Tone tone;
            tone.wave = ins.wave;
            tone.duty = ins.duty;
            tone.envelope = ins.envelope;
            tone.filter = ins.filter;
            // Gives each step its own seed; the product wraps at 32 bits, and step 0 keeps the
            // instrument's seed.
            tone.seed = ins.seed + static_cast<uint32_t>(step) * 2654435761u;
            tone.volume = ins.volume * n.velocity;
            tone.gate = static_cast<float>(std::max(n.length, 1) * stepSeconds());
            tone.endHz = NoteFrequency(n.note);
            // The sweep ends on the written pitch; 12 semitones start it at double that frequency.
            tone.startHz = tone.endHz * std::exp2(ins.sweepSemitones / 12.0f);
            tone.sweepSeconds = ins.sweepSeconds;
            tone.curve = SweepCurve::EaseOut;
            tone.vibratoHz = ins.vibratoHz;
            tone.vibratoSemitones = ins.vibratoSemitones;
            const int64_t start = StepFrame(step);
            SoundSynth::MixTone(tone, data.data(), frames_, start, sampleRate_, true);
            if (ins.detuneCents != 0.0f) {
                // 1200 cents make an octave. Scaling both ends keeps the sweep's interval the
                // same.
                const float ratio = std::exp2(ins.detuneCents / 1200.0f);
                tone.startHz *= ratio;
                tone.endHz *= ratio;
                tone.seed ^= 0x5bd1e995u;
                SoundSynth::MixTone(tone, data.data(), frames_, start, sampleRate_, true);
            }
        }
    }
    for (float& s : data) s *= stem.gain;
    SoundSynth::CentreLoop(data);
    SoundSynth::FitPeak(data, kStemCeiling);
    return AudioClip(stem.name, std::move(data), 1, sampleRate_);
}

}  // namespace platform
