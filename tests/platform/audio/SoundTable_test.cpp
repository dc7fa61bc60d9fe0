/*
 * Renders a JSON table of effects and music stems with SoundTable::Render and reads the finished
 * clips back from an AudioClipLibrary. The fault tests take the same valid table, break one or
 * more fields and compare the text of the ContentError that comes back. Each test fills its own
 * library and parses its own copy of the table, so one broken table can't leak into the next case.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/SoundTable.h"
#include "platform/core/Errors.h"

namespace soul::test {
namespace {

using nlohmann::json;
using platform::AudioClipLibrary;
using platform::SoundTable;

// The two effects differ on purpose: "shoot" states its length, while "pickup" leaves out both
// length and envelope and so leans on defaults. Tests address the entries by index, so their order
// matters here.
json Table() {
    return json::parse(R"({
      "effects": [
        {"name": "shoot", "length": 0.25, "tones": [
          {"wave": "square", "startHz": 1200, "endHz": 300, "curve": "easeOut", "duty": 0.25,
           "gate": 0.05, "envelope": {"attack": 0.001, "decay": 0.04, "sustain": 0.3, "release": 0.1},
           "filter": {"type": "resonantLowPass", "cutoffHz": 5000, "endCutoffHz": 800, "resonance": 2}},
          {"wave": "noise", "startHz": 20000, "volume": 0.3, "gate": 0.02,
           "filter": {"type": "highPass", "cutoffHz": 3000}}]},
        {"name": "pickup", "tones": [{"wave": "triangle", "startHz": 660, "endHz": 1320, "gate": 0.1}]}
      ],
      "music": {"bpm": 128, "bars": 2, "stems": [
        {"name": "music_bass", "pattern": "C2 - . C2 | Eb2 - G1 .",
         "instrument": {"wave": "saw", "detuneCents": 7, "filter": {"type": "lowPass", "cutoffHz": 600}}},
        {"name": "music_drums", "gain": 0.8, "pattern": "X . x .",
         "instrument": {"wave": "sine", "rootNote": 36, "sweepSemitones": 24,
                        "envelope": {"attack": 0.001, "decay": 0.12, "sustain": 0, "release": 0.05}}}
      ]}
    })");
}

TEST(SoundTableTest, RendersEveryEffectAndStem) {
    AudioClipLibrary lib;
    EXPECT_EQ(SoundTable::Render(Table(), lib), 4);
    // The stated length wins: 0.25 s at 48000 Hz is 12000 samples.
    EXPECT_EQ(lib.Get("shoot")->samples(), 12000);
    // With no length given, the clip lasts for the 0.1 s gate plus a 0.1 s tail that the table
    // doesn't mention, 9600 samples in all.
    EXPECT_EQ(lib.Get("pickup")->samples(), std::lround((0.1f + 0.1f) * 48000));
    // 2 bars of 4/4 at 128 bpm, for both stems.
    const int loop = static_cast<int>(std::llround(2 * 4 * 60.0 / 128.0 * 48000));
    // Eight beats of 60 / 128 s make 3.75 s, or 180000 samples. Equal lengths keep the stems in
    // step when they loop.
    EXPECT_EQ(lib.Get("music_bass")->samples(), loop);
    EXPECT_EQ(lib.Get("music_drums")->samples(), loop);
    for (const auto& clip : lib.clips()) {
        float peak = 0.0f;
        for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << clip->name();
    }
}

TEST(SoundTableTest, FaultsNameTheSoundAndTheField) {
    struct Case {
        const char* pointer;  // where to break the table
        json value;
        const char* message;
    };
    // Each message is a fragment, long enough to name the sound and the field path. Tones are
    // counted from 0 in a path, but pattern steps from 1: "Q9" is the second token of "C2 Q9" and
    // is reported as step 2.
    const std::vector<Case> cases{
        {"/effects/0/tones/0/wav", "sine",
         "sound table: sound 'shoot': tones[0].wav: unknown field"},
        {"/effects/0/tones/1/filter/type", "lowpass",
         "sound 'shoot': tones[1].filter.type: must be one of"},
        {"/effects/0/tones/0/gate", -1, "sound 'shoot': tones[0].gate: must be 0 or more"},
        {"/effects/1/tones", json::array(), "sound 'pickup': tones: needs at least one tone"},
        {"/effects/1/length", "long", "sound 'pickup': length: must be a number"},
        {"/effects/1/name", "shoot", "sound 'shoot': is defined twice"},
        {"/music/stems/0/pattern", "C2 Q9", "stem 'music_bass': pattern: pattern step 2"},
        {"/music/bpm", 0, "sound table: music.bpm: must be above 0"},
        {"/music/stems/1/instrument/envelope/sustain", 2,
         "stem 'music_drums': instrument.envelope.sustain: must be 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        json t = Table();
        // Writing through a JSON pointer adds a key that isn't there, which is how the "wav" case
        // gets its unknown field. The other cases overwrite or add a known one.
        t[json::json_pointer(c.pointer)] = c.value;
        AudioClipLibrary lib;
        try {
            SoundTable::Render(t, lib);
            // ADD_FAILURE records the failure and carries on, so the remaining cases still run.
            ADD_FAILURE() << "expected a content error";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(SoundTableTest, EveryFaultOfATableComesInOneReportAndNothingIsRendered) {
    json t = Table();
    t["effects"][0]["tones"][0]["gate"] = -1;
    t["effects"][1]["tones"][0]["startHz"] = 0;
    t["music"]["stems"][1]["gain"] = "loud";
    AudioClipLibrary lib;
    try {
        // The third argument becomes the prefix of each fault line; without it the messages begin
        // with "sound table".
        SoundTable::Render(t, lib, "sounds.json");
        ADD_FAILURE() << "expected a content error";
    } catch (const platform::ContentError& e) {
        // Comparing the whole text pins the order as well: effects first, then stems, each in
        // table order.
        EXPECT_EQ(std::string(e.what()),
                  "content faults:\n"
                  "  sounds.json: sound 'shoot': tones[0].gate: must be 0 or more\n"
                  "  sounds.json: sound 'pickup': tones[0].startHz: must be above 0\n"
                  "  sounds.json: stem 'music_drums': gain: must be a number");
    }
    // The stem "music_bass" has no fault of its own, yet it must not reach the library either.
    EXPECT_TRUE(lib.clips().empty());
}

TEST(SoundTableTest, MissingFileIsAContentFault) {
    AudioClipLibrary lib;
    try {
        SoundTable::RenderFile("/nonexistent/sounds.json", lib);
        ADD_FAILURE() << "expected a content error";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/sounds.json: cannot be read"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace soul::test
