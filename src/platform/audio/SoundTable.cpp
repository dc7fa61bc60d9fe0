#include "platform/audio/SoundTable.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/SoundSynth.h"
#include "platform/audio/StepSequencer.h"
#include "platform/core/Errors.h"

namespace platform {
namespace {

using nlohmann::json;

// Where in the table we are, for messages: "sound 'shoot', tones[1].filter".
struct Where {
    std::string sound;
    std::string field;

    [[noreturn]] void Fail(const std::string& what) const {
        throw ContentError("sound table: " + sound + (field.empty() ? "" : ", " + field) + ": " +
                           what);
    }
    Where In(const std::string& f) const { return {sound, field.empty() ? f : field + "." + f}; }
};

void OnlyKeys(const json& j, const Where& at, std::initializer_list<const char*> keys) {
    if (!j.is_object()) at.Fail("expected an object");
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) at.In(key).Fail("unknown field");
    }
}

template <class T>
void Read(const json& j, const char* key, T& out, const Where& at) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    try {
        out = it->template get<T>();
    } catch (const json::exception&) {
        at.In(key).Fail("wrong type");
    }
}

void ReadSeconds(const json& j, const char* key, float& out, const Where& at) {
    Read(j, key, out, at);
    if (out < 0.0f) at.In(key).Fail("must not be negative");
}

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
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : ", ") + std::string(n.first);
    at.In(key).Fail("expected one of " + all);
}

void ReadWave(const json& j, Waveform& w, const Where& at) {
    ReadEnum(j, "wave", w, at,
             {{"sine", Waveform::Sine},
              {"square", Waveform::Square},
              {"saw", Waveform::Saw},
              {"triangle", Waveform::Triangle},
              {"noise", Waveform::Noise}});
}

Envelope ReadEnvelope(const json& j, const Where& at) {
    Envelope e;
    OnlyKeys(j, at, {"attack", "decay", "sustain", "release"});
    ReadSeconds(j, "attack", e.attack, at);
    ReadSeconds(j, "decay", e.decay, at);
    Read(j, "sustain", e.sustain, at);
    ReadSeconds(j, "release", e.release, at);
    if (e.sustain < 0.0f || e.sustain > 1.0f) at.In("sustain").Fail("must be in 0..1");
    return e;
}

FilterSpec ReadFilter(const json& j, const Where& at) {
    FilterSpec f;
    OnlyKeys(j, at, {"type", "cutoffHz", "endCutoffHz", "resonance"});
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
    if (f.cutoffHz <= 0.0f) at.In("cutoffHz").Fail("must be above 0");
    return f;
}

Tone ReadTone(const json& j, const Where& at) {
    Tone t;
    OnlyKeys(j, at,
             {"wave", "startHz", "endHz", "curve", "sweepSeconds", "duty", "vibratoHz",
              "vibratoSemitones", "volume", "delay", "gate", "envelope", "filter", "seed"});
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
    if (j.contains("envelope")) t.envelope = ReadEnvelope(j["envelope"], at.In("envelope"));
    if (j.contains("filter")) t.filter = ReadFilter(j["filter"], at.In("filter"));
    if (t.startHz <= 0.0f) at.In("startHz").Fail("must be above 0");
    return t;
}

Instrument ReadInstrument(const json& j, const Where& at) {
    Instrument ins;
    OnlyKeys(j, at,
             {"wave", "duty", "envelope", "filter", "volume", "sweepSemitones", "sweepSeconds",
              "vibratoHz", "vibratoSemitones", "detuneCents", "rootNote", "seed"});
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

std::string ReadName(const json& j, const char* what, size_t index) {
    const Where at{std::string(what) + " " + std::to_string(index + 1), ""};
    if (!j.is_object()) at.Fail("expected an object");
    const auto it = j.find("name");
    if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) {
        at.In("name").Fail("missing");
    }
    return it->get<std::string>();
}

int RenderEffects(const json& effects, AudioClipLibrary& library) {
    if (!effects.is_array()) Where{"effects", ""}.Fail("expected an array");
    int n = 0;
    for (size_t i = 0; i < effects.size(); ++i) {
        const json& e = effects[i];
        SoundSpec spec;
        spec.name = ReadName(e, "effect", i);
        const Where at{"sound '" + spec.name + "'", ""};
        OnlyKeys(e, at, {"name", "length", "gain", "tones"});
        ReadSeconds(e, "length", spec.length, at);
        Read(e, "gain", spec.gain, at);
        const auto tones = e.find("tones");
        if (tones == e.end() || !tones->is_array() || tones->empty()) {
            at.In("tones").Fail("needs at least one tone");
        }
        for (size_t t = 0; t < tones->size(); ++t) {
            spec.tones.push_back(ReadTone((*tones)[t], at.In("tones[" + std::to_string(t) + "]")));
        }
        library.Add(SoundSynth::Render(spec));
        ++n;
    }
    return n;
}

int RenderMusic(const json& music, AudioClipLibrary& library) {
    const Where at{"music", ""};
    OnlyKeys(music, at, {"bpm", "bars", "stepsPerBeat", "beatsPerBar", "stems"});
    float bpm = 120.0f;
    int bars = 4;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    Read(music, "bpm", bpm, at);
    Read(music, "bars", bars, at);
    Read(music, "stepsPerBeat", stepsPerBeat, at);
    Read(music, "beatsPerBar", beatsPerBar, at);
    if (bpm <= 0.0f || bars <= 0 || stepsPerBeat <= 0 || beatsPerBar <= 0) {
        at.Fail("bpm, bars, stepsPerBeat and beatsPerBar must be above 0");
    }
    const StepSequencer seq(bpm, bars, stepsPerBeat, beatsPerBar);
    const auto stems = music.find("stems");
    if (stems == music.end() || !stems->is_array()) at.In("stems").Fail("expected an array");
    int n = 0;
    for (size_t i = 0; i < stems->size(); ++i) {
        const json& s = (*stems)[i];
        Stem stem;
        stem.name = ReadName(s, "stem", i);
        const Where here{"stem '" + stem.name + "'", ""};
        OnlyKeys(s, here, {"name", "gain", "pattern", "instrument"});
        Read(s, "gain", stem.gain, here);
        if (s.contains("instrument")) {
            stem.instrument = ReadInstrument(s["instrument"], here.In("instrument"));
        }
        std::string grid;
        Read(s, "pattern", grid, here);
        try {
            stem.pattern = Pattern::Parse(grid, stem.instrument);
        } catch (const ContentError& e) {
            here.In("pattern").Fail(e.what());
        }
        library.Add(seq.Render(stem));
        ++n;
    }
    return n;
}

}  // namespace

int SoundTable::Render(const json& table, AudioClipLibrary& library) {
    const Where at{"table", ""};
    OnlyKeys(table, at, {"effects", "music"});
    // Two sounds of one name would silently replace each other.
    std::set<std::string> names;
    auto collect = [&](const char* list, const char* what) {
        const json* items = &table;
        if (std::string(list) == "stems") {
            if (!table.contains("music") || !table["music"].is_object()) return;
            items = &table["music"];
        }
        if (!items->contains(list) || !(*items)[list].is_array()) return;
        const json& arr = (*items)[list];
        for (size_t i = 0; i < arr.size(); ++i) {
            const std::string name = ReadName(arr[i], what, i);
            if (!names.insert(name).second) Where{"sound '" + name + "'", ""}.Fail("defined twice");
        }
    };
    collect("effects", "effect");
    collect("stems", "stem");
    int n = 0;
    if (table.contains("effects")) n += RenderEffects(table["effects"], library);
    if (table.contains("music")) n += RenderMusic(table["music"], library);
    return n;
}

int SoundTable::RenderFile(const std::string& path, AudioClipLibrary& library) {
    std::ifstream f(path);
    if (!f) throw ContentError("sound table '" + path + "' cannot be read");
    json table;
    try {
        table = json::parse(f);
    } catch (const json::parse_error& e) {
        throw ContentError("sound table '" + path + "': " + e.what());
    }
    return Render(table, library);
}

}  // namespace platform
