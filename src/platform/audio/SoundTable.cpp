/*
 * Turns a JSON sound table into clips in a library. The Read functions convert each section into
 * specs and record every problem they meet in one shared fault list instead of stopping, so an
 * author sees them together. Render then checks for repeated names and throws if the list holds
 * anything, before the first clip is made. A field left out of the table keeps the default its
 * struct gives it.
 */
#include "platform/audio/SoundTable.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/StepSequencer.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"

namespace platform {
namespace {

using nlohmann::json;

// Where in the table we are, for messages ("sounds.json: sound 'shoot': tones[1].filter"),
// and where its faults go.
struct Where {
    ContentFaults::Place place;
    // One list shared by every Where derived from this one; it must outlive them all.
    ContentFaults& faults;

    void Fault(const std::string& what) const { faults.Add(place, what); }
    // Returns a deeper place and leaves this one as it is, so a reader can use `at` again for the
    // next field.
    Where In(const std::string& f) const { return {place.Field(f), faults}; }
};

// False only when `j` is not an object, where the caller should give up. Unknown fields are faults
// but still return true, so the known ones get checked in the same pass.
bool OnlyKeys(const json& j, const Where& at, std::initializer_list<const char*> keys) {
    if (!j.is_object()) {
        at.Fault("must be an object");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) at.In(key).Fault("unknown field");
    }
    return true;
}

// A missing key leaves `out` alone, which is how the struct initializers serve as the table's
// defaults. A value that is present is converted by JsonFields, with any fault placed at this key.
template <class T>
void Read(const json& j, const char* key, T& out, const Where& at) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    JsonFields::Value(*it, out, at.In(key).place, at.faults);
}

void ReadSeconds(const json& j, const char* key, float& out, const Where& at) {
    Read(j, key, out, at);
    // Checked after reading, so a value from the table and a default left standing go through the
    // same test.
    if (out < 0.0f) at.In(key).Fault("must be 0 or more");
}

// Sets `out` to the value paired with the text found. A missing key keeps the default; a value
// that is not a string gets the same fault as an unknown name.
template <class E>
void ReadEnum(const json& j, const char* key, E& out, const Where& at,
              std::initializer_list<std::pair<const char*, E>> names) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string()) {
        for (const auto& [name, value] : names) {
            if (*it == name) {
                out = value;
                return;
            }
        }
    }
    // The message spells out the choices, such as "must be one of linear, exponential, easeOut,
    // easeIn".
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : ", ") + std::string(n.first);
    at.In(key).Fault("must be one of " + all);
}

void ReadWave(const json& j, Waveform& w, const Where& at) {
    ReadEnum(j, "wave", w, at,
             {{"sine", Waveform::Sine},
              {"square", Waveform::Square},
              {"saw", Waveform::Saw},
              {"triangle", Waveform::Triangle},
              {"noise", Waveform::Noise}});
}

// Hands back the defaults when `j` is no object; the fault is already recorded, so they never
// reach a rendered clip.
Envelope ReadEnvelope(const json& j, const Where& at) {
    Envelope e;
    if (!OnlyKeys(j, at, {"attack", "decay", "sustain", "release"})) return e;
    ReadSeconds(j, "attack", e.attack, at);
    ReadSeconds(j, "decay", e.decay, at);
    Read(j, "sustain", e.sustain, at);
    ReadSeconds(j, "release", e.release, at);
    if (e.sustain < 0.0f || e.sustain > 1.0f) at.In("sustain").Fault("must be 0 to 1");
    return e;
}

FilterSpec ReadFilter(const json& j, const Where& at) {
    FilterSpec f;
    if (!OnlyKeys(j, at, {"type", "cutoffHz", "endCutoffHz", "resonance"})) return f;
    ReadEnum(j, "type", f.type, at,
             {{"none", FilterType::None},
              {"lowPass", FilterType::LowPass},
              {"highPass", FilterType::HighPass},
              {"resonantLowPass", FilterType::ResonantLowPass},
              {"resonantHighPass", FilterType::ResonantHighPass},
              {"bandPass", FilterType::BandPass}});
    Read(j, "cutoffHz", f.cutoffHz, at);
    Read(j, "endCutoffHz", f.endCutoffHz, at);
    Read(j, "resonance", f.resonance, at);
    // endCutoffHz has no such check because MixTone takes 0 or less to mean that the cutoff does
    // not sweep.
    if (f.cutoffHz <= 0.0f) at.In("cutoffHz").Fault("must be above 0");
    return f;
}

Tone ReadTone(const json& j, const Where& at) {
    Tone t;
    if (!OnlyKeys(j, at,
                  {"wave", "startHz", "endHz", "curve", "sweepSeconds", "duty", "vibratoHz",
                   "vibratoSemitones", "volume", "delay", "gate", "envelope", "filter", "seed"})) {
        return t;
    }
    ReadWave(j, t.wave, at);
    Read(j, "startHz", t.startHz, at);
    Read(j, "endHz", t.endHz, at);
    ReadEnum(j, "curve", t.curve, at,
             {{"linear", SweepCurve::Linear},
              {"exponential", SweepCurve::Exponential},
              {"easeOut", SweepCurve::EaseOut},
              {"easeIn", SweepCurve::EaseIn}});
    ReadSeconds(j, "sweepSeconds", t.sweepSeconds, at);
    Read(j, "duty", t.duty, at);
    Read(j, "vibratoHz", t.vibratoHz, at);
    Read(j, "vibratoSemitones", t.vibratoSemitones, at);
    Read(j, "volume", t.volume, at);
    ReadSeconds(j, "delay", t.delay, at);
    ReadSeconds(j, "gate", t.gate, at);
    Read(j, "seed", t.seed, at);
    // The contains test is needed: indexing a const json object with a key it lacks is undefined.
    if (j.contains("envelope")) t.envelope = ReadEnvelope(j["envelope"], at.In("envelope"));
    if (j.contains("filter")) t.filter = ReadFilter(j["filter"], at.In("filter"));
    // endHz may be 0, which MixTone reads as staying at startHz.
    if (t.startHz <= 0.0f) at.In("startHz").Fault("must be above 0");
    return t;
}

// Like ReadTone, but with no pitch, gate or delay of its own, and with the sweep given in
// semitones rather than as an end frequency.
Instrument ReadInstrument(const json& j, const Where& at) {
    Instrument ins;
    if (!OnlyKeys(j, at,
                  {"wave", "duty", "envelope", "filter", "volume", "sweepSemitones", "sweepSeconds",
                   "vibratoHz", "vibratoSemitones", "detuneCents", "rootNote", "seed"})) {
        return ins;
    }
    ReadWave(j, ins.wave, at);
    Read(j, "duty", ins.duty, at);
    Read(j, "volume", ins.volume, at);
    Read(j, "sweepSemitones", ins.sweepSemitones, at);
    ReadSeconds(j, "sweepSeconds", ins.sweepSeconds, at);
    Read(j, "vibratoHz", ins.vibratoHz, at);
    Read(j, "vibratoSemitones", ins.vibratoSemitones, at);
    Read(j, "detuneCents", ins.detuneCents, at);
    Read(j, "rootNote", ins.rootNote, at);
    Read(j, "seed", ins.seed, at);
    if (j.contains("envelope")) ins.envelope = ReadEnvelope(j["envelope"], at.In("envelope"));
    if (j.contains("filter")) ins.filter = ReadFilter(j["filter"], at.In("filter"));
    return ins;
}

// Gives an empty string for anything without a usable name: not an object, no "name" field, or a
// name that is not a string. Entry turns that into a fault.
std::string NameOf(const json& j) {
    const auto it = j.is_object() ? j.find("name") : j.end();
    return j.is_object() && it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

/// The entry for the `index`th item of a list of `kind`s, with a fault when it has no name.
Where Entry(const json& j, const char* kind, size_t index, const Where& table) {
    const std::string name = NameOf(j);
    const Where at{table.place.Entry(kind, name, index), table.faults};
    // An item that is not an object is left to OnlyKeys, which reports it, so it does not get two
    // faults for one mistake.
    if (name.empty() && j.is_object()) at.In("name").Fault("missing");
    return at;
}

std::vector<SoundSpec> ReadEffects(const json& effects, const Where& table) {
    std::vector<SoundSpec> specs;
    if (!effects.is_array()) {
        table.In("effects").Fault("must be a list");
        return specs;
    }
    for (size_t i = 0; i < effects.size(); ++i) {
        const json& e = effects[i];
        const Where at = Entry(e, "sound", i, table);
        // Skips only this item; the rest of the list is still read for its own faults.
        if (!OnlyKeys(e, at, {"name", "length", "gain", "tones"})) continue;
        SoundSpec spec;
        spec.name = NameOf(e);
        ReadSeconds(e, "length", spec.length, at);
        Read(e, "gain", spec.gain, at);
        const auto tones = e.find("tones");
        if (tones == e.end() || !tones->is_array() || tones->empty()) {
            // The spec is still added below, so its name takes part in the check for duplicates.
            at.In("tones").Fault("needs at least one tone");
        } else {
            for (size_t t = 0; t < tones->size(); ++t) {
                spec.tones.push_back(
                    ReadTone((*tones)[t], {at.In("tones").place.Item(t), table.faults}));
            }
        }
        specs.push_back(std::move(spec));
    }
    return specs;
}

// The timing shared by all stems, together with the stems themselves.
struct Music {
    float bpm = 120.0f;
    int bars = 4;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    std::vector<Stem> stems;
};

Music ReadMusic(const json& music, const Where& table) {
    Music m;
    const Where at = table.In("music");
    if (!OnlyKeys(music, at, {"bpm", "bars", "stepsPerBeat", "beatsPerBar", "stems"})) return m;
    Read(music, "bpm", m.bpm, at);
    Read(music, "bars", m.bars, at);
    Read(music, "stepsPerBeat", m.stepsPerBeat, at);
    Read(music, "beatsPerBar", m.beatsPerBar, at);
    // All four timing values must be positive before Render passes them to the StepSequencer; zero
    // or less is stopped by the faults recorded here.
    if (m.bpm <= 0.0f) at.In("bpm").Fault("must be above 0");
    if (m.bars <= 0) at.In("bars").Fault("must be above 0");
    if (m.stepsPerBeat <= 0) at.In("stepsPerBeat").Fault("must be above 0");
    if (m.beatsPerBar <= 0) at.In("beatsPerBar").Fault("must be above 0");
    const auto stems = music.find("stems");
    if (stems == music.end() || !stems->is_array()) {
        at.In("stems").Fault("must be a list");
        return m;
    }
    for (size_t i = 0; i < stems->size(); ++i) {
        const json& s = (*stems)[i];
        // Placed from the table, not from `at`, so messages name the stem directly under the file.
        const Where here = Entry(s, "stem", i, table);
        if (!OnlyKeys(s, here, {"name", "gain", "pattern", "instrument"})) continue;
        Stem stem;
        stem.name = NameOf(s);
        Read(s, "gain", stem.gain, here);
        // The instrument has to be complete before the pattern, because Pattern::Parse takes it as
        // an argument.
        if (s.contains("instrument")) {
            stem.instrument = ReadInstrument(s["instrument"], here.In("instrument"));
        }
        std::string grid;
        Read(s, "pattern", grid, here);
        // Parse reports a bad grid by throwing. Catching it here turns it into one more fault, and
        // the remaining stems are still read.
        try {
            stem.pattern = Pattern::Parse(grid, stem.instrument);
        } catch (const ContentError& e) {
            here.In("pattern").Fault(e.what());
        }
        m.stems.push_back(std::move(stem));
    }
    return m;
}

}  // namespace

// Either renders the whole table or throws with the library untouched by it. Returns how many
// clips it added, effects and stems together.
int SoundTable::Render(const json& table, AudioClipLibrary& library, const std::string& file) {
    ContentFaults faults;
    const Where at{{file, "", ""}, faults};
    std::vector<SoundSpec> effects;
    Music music;
    if (OnlyKeys(table, at, {"effects", "music"})) {
        if (table.contains("effects")) effects = ReadEffects(table["effects"], at);
        if (table.contains("music")) music = ReadMusic(table["music"], at);
    }
    // Two sounds of one name would silently replace each other.
    std::set<std::string> names;
    for (const SoundSpec& e : effects) {
        if (!e.name.empty() && !names.insert(e.name).second) {
            faults.Add(at.place.Entry("sound '" + e.name + "'"), "is defined twice");
        }
    }
    for (const Stem& s : music.stems) {
        if (!s.name.empty() && !names.insert(s.name).second) {
            faults.Add(at.place.Entry("stem '" + s.name + "'"), "is defined twice");
        }
    }
    // Nothing above this line touches the library, and everything below relies on checked values;
    // keep rendering after it.
    faults.ThrowIfAny();

    int n = 0;
    for (const SoundSpec& spec : effects) {
        library.Add(SoundSynth::Render(spec));
        ++n;
    }
    // The timing matters only to stems, so a table of effects alone needs no sequencer.
    if (!music.stems.empty()) {
        const StepSequencer seq(music.bpm, music.bars, music.stepsPerBeat, music.beatsPerBar);
        for (const Stem& stem : music.stems) {
            library.Add(seq.Render(stem));
            ++n;
        }
    }
    return n;
}

// Reads the table from disk and renders it, using the path as the file name in fault messages.
int SoundTable::RenderFile(const std::string& path, AudioClipLibrary& library) {
    ContentFaults faults;
    const std::optional<json> table = JsonFields::ReadFile(path, faults);
    // Has to come before the dereference below, as an empty optional must not be read.
    faults.ThrowIfAny();
    return Render(*table, library, path);
}

}  // namespace platform
