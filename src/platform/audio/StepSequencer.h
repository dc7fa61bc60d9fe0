#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/SynthFilter.h"
#include "platform/audio/SynthTypes.h"

namespace platform {

/// How a stem's notes sound.
struct Instrument {
    Waveform wave = Waveform::Square;
    float duty = 0.5f;
    Envelope envelope;
    FilterSpec filter;
    float volume = 0.5f;
    /// Each note starts this many semitones above its pitch and falls to it (drums, plucks).
    float sweepSemitones = 0.0f;
    float sweepSeconds = 0.05f;
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    /// A second oscillator this many cents sharp, for width; 0: one oscillator.
    float detuneCents = 0.0f;
    /// The note an "x" in a pattern plays (MIDI number; 60 is middle C).
    float rootNote = 48.0f;
    uint32_t seed = 1;
};

/// One note on the grid: starts at `step`, held `length` steps.
struct SeqNote {
    int step = 0;
    int length = 1;
    /// MIDI note number; 69 is A 440 Hz.
    float note = 60.0f;
    float velocity = 1.0f;
};

/// Notes on a grid of `steps` steps, repeated to fill a loop.
struct Pattern {
    int steps = 16;
    std::vector<SeqNote> notes;

    /// One token per step, separated by spaces: a note ("C4", "D#3", "Bb2"), "x" (the
    /// instrument's root, "X" accented), "-" holds the note before, "." rests; "|" bar
    /// lines are ignored. Throws ContentError on a token it cannot read.
    static Pattern Parse(const std::string& grid, const Instrument& instrument = {});
};

/// One layer of the music: an instrument playing a pattern.
struct Stem {
    std::string name;
    Instrument instrument;
    Pattern pattern;
    float gain = 1.0f;
};

/// Renders music stems that share tempo and length, so they loop seamlessly together:
/// every stem has exactly `frames()` frames, and notes ringing past the loop's end wrap
/// round to its start.
class StepSequencer {
  public:
    StepSequencer(float bpm, int bars, int stepsPerBeat = 4, int beatsPerBar = 4,
                  int sampleRate = 48000);

    int stepCount() const { return bars_ * beatsPerBar_ * stepsPerBeat_; }
    double stepSeconds() const { return 60.0 / bpm_ / stepsPerBeat_; }
    int64_t frames() const { return frames_; }
    /// Seconds of one loop.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }

    AudioClip Render(const Stem& stem) const;

    static float NoteFrequency(float midiNote);

  private:
    int64_t StepFrame(int step) const;

    float bpm_;
    int bars_;
    int stepsPerBeat_;
    int beatsPerBar_;
    int sampleRate_;
    int64_t frames_;
};

}  // namespace platform
