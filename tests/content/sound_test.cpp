/*
 * Tests the game's sound from its tables to the playing scene. Small signal helpers (level, mean,
 * spectrum, silence, bends in the wave) measure the rendered clips, and a tiny set of tables,
 * broken in one place or several, shows what the loader reports. Loading fills both a clip library
 * and the static sound list, so the tests load first and read the list afterwards. The later tests
 * cover the clip cache, the summing of music layers, and the path from registering the content to
 * sources playing in a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>

#include "content/Content.h"
#include "content/sound/GameSounds.h"
#include "content/sound/LayeredMusic.h"
#include "content/sound/MusicMixes.h"
#include "content/sound/SceneAudio.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/SoundSynth.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"

namespace soul::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::AudioClipLibrary;
using platform::ContentError;

// Sums in double, as a long clip would lose small squares in a float. An empty clip divides by 1
// and gives 0.
float Rms(const std::vector<float>& v) {
    double sq = 0.0;
    for (float s : v) sq += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sq / static_cast<double>(std::max<size_t>(v.size(), 1))));
}

double Mean(const std::vector<float>& v) {
    double sum = 0.0;
    for (float s : v) sum += s;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// Transforms the samples in place by repeated halving, so the size must be a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the samples in bit-reversed order: j counts with its carry running down from the top
    // bit. For n = 8, i = 1, 2, 3 gives j = 4, 2, 6. Swapping only when i < j keeps a pair from
    // being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins neighbouring transforms of half the length into one of length len, until one spans the
    // whole array; this relies on the order made above.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (size_t k = 0; k < len / 2; ++k) {
                // u and v are copies, because both results are written over the places they were
                // read from.
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Share of the clip's energy at or above `hz`, in dB (Hann windows, half overlapped).
double HighBandDb(const std::vector<float>& d, double hz, int rate) {
    // A power of two, as Fft needs. At 48000 samples a second the bins lie about 11.7 Hz apart, so
    // 16000 Hz is first reached at bin 1366.
    constexpr size_t kWindow = 4096;
    double high = 0.0;
    double all = 0.0;
    std::vector<std::complex<double>> a(kWindow);
    // Windows start half a window apart, so what one fades out at its edge lies near the middle of
    // the next. The last ones run past the clip and are filled up with zeros.
    for (size_t from = 0; from < d.size(); from += kWindow / 2) {
        for (size_t i = 0; i < kWindow; ++i) {
            const float x = from + i < d.size() ? d[from + i] : 0.0f;
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                     static_cast<double>(kWindow));
            a[i] = hann * x;
        }
        Fft(a);
        // Bin 0 is left out so that a constant offset does not count as energy; the upper half
        // only mirrors the lower for real input.
        for (size_t k = 1; k < kWindow / 2; ++k) {
            const double p = std::norm(a[k]);
            all += p;
            if (static_cast<double>(k * rate) / kWindow >= hz) high += p;
        }
    }
    // The tiny floors avoid a division by zero and the logarithm of zero. A silent clip comes out
    // at 0 dB and so fails the limits instead of passing them.
    return 10.0 * std::log10(std::max(high, 1e-30) / std::max(all, 1e-30));
}

// Seconds of dead air before the clip's first or after its last 1 ms window within 60 dB of
// its peak.
double DeadAirSeconds(const std::vector<float>& d, int rate) {
    // 48 samples at 48000 a second. The rate must be at least 1000, or the window would be 0 and
    // the loop below would not advance.
    const auto window = static_cast<size_t>(rate / 1000);
    // 60 dB below the peak is a thousandth of its amplitude.
    const float floor = Peak(d) / 1000.0f;
    size_t first = d.size();
    size_t last = 0;
    for (size_t from = 0; from < d.size(); from += window) {
        if (Peak(d, from, from + window) < floor) continue;
        first = std::min(first, from);
        last = std::min(d.size(), from + window);
    }
    if (first >= last) return static_cast<double>(d.size()) / rate;
    // Dead air at both ends is added up: in a clip of 4800 samples sounding from 0 to 4560, 240
    // remain, or 5 ms at 48000 a second.
    return static_cast<double>(d.size() - (last - first)) / rate;
}

// How far sample i+1 strays from the line through i-1 and i, reading the clip as a loop.
float Kink(const std::vector<float>& d, size_t i) {
    // A straight ramp gives 0; samples 0.1, 0.2, 0.5 give 0.2. Adding n before taking 1 away keeps
    // the unsigned index from wrapping at i = 0. The clip must not be empty.
    const size_t n = d.size();
    return std::fabs(d[(i + 1) % n] - 2.0f * d[i] + d[(i + n - 1) % n]);
}

TEST(GameSoundsTest, ShippedTablesHoldEverySoundAndEvenStems) {
    AudioClipLibrary lib;
    ASSERT_NO_THROW(GameSounds::Load(GameSounds::ShippedDataFolder(), lib));
    const std::vector<Sound>& list = GameSounds::soundList();
    std::set<std::string> listed;
    std::set<std::string> looping;
    for (const Sound& s : list) {
        listed.insert(s.name);
        if (s.loop) looping.insert(s.name);
        ASSERT_TRUE(s.clip) << s.name;
        EXPECT_GT(s.volume, 0.0f) << s.name;
        EXPECT_LE(s.volume, 1.0f) << s.name;
    }
    for (const std::string& name : AudioManager::SoundNamesInUse()) {
        EXPECT_TRUE(listed.count(name)) << "the sound list lacks " << name;
    }
    // The ones that are stopped by code, and the music.
    EXPECT_EQ(looping, (std::set<std::string>{"FlameThrower", "MiniGun", "screaming", "Music"}));

    for (const auto& clip : lib.clips()) {
        SCOPED_TRACE(clip->name());
        const float peak = Peak(clip->data());
        EXPECT_GT(peak, 0.2f) << "audible";
        EXPECT_LT(peak, 0.95f) << "headroom below full scale";
        EXPECT_GT(Rms(clip->data()), 0.03f);
    }
    for (const std::string& name : GameSounds::HolderClipNames())
        EXPECT_TRUE(lib.Find(name)) << name;
    // No clicks: a one-shot dies away before its clip ends; a loop's seam jumps no more than
    // any two neighbouring samples inside it.
    for (const Sound& s : list) {
        SCOPED_TRACE(s.name);
        const auto& d = s.clip->data();
        if (!s.loop) {
            // The last 96 samples are 2 ms at 48000 a second.
            EXPECT_LT(Peak(d, d.size() - 96), 0.01f);
            continue;
        }
        float step = 0.0f;
        for (size_t i = 1; i < d.size(); ++i) step = std::max(step, std::fabs(d[i] - d[i - 1]));
        EXPECT_LE(std::fabs(d.back() - d.front()), step);
    }

    const auto bass = lib.Get(GameSounds::kStemClips[0]);
    EXPECT_GT(bass->length(), 8.0f) << "a loop long enough not to nag";
    for (const char* stem : GameSounds::kStemClips) {
        // Stems of unequal length would drift apart as they loop, so the sample counts must match
        // exactly.
        EXPECT_EQ(lib.Get(stem)->samples(), bass->samples()) << stem;
    }
    // All four at full volume stay clear of the limiter.
    std::vector<float> sum(static_cast<size_t>(bass->samples()), 0.0f);
    for (const char* stem : GameSounds::kStemClips) {
        const auto& d = lib.Get(stem)->data();
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += d[i];
    }
    EXPECT_LT(Peak(sum), 0.9f);

    for (const std::string& scene : MusicMixes::SceneNames()) {
        const MusicMix& mix = MusicMixes::shared().Get(scene);
        EXPECT_GT(mix.mI[2], mix.mQ[2]) << scene << ": the metal stem carries the intensity";
    }
}

// Measured on the rendered clips, as a listener would hear them: no DC offset, loops without a
// click at the seam, music free of fizz above 16 kHz, one-shots without dead air after them.
TEST(GameSoundsTest, ShippedClipsAreCleanToTheEar) {
    AudioClipLibrary lib;
    ASSERT_NO_THROW(GameSounds::Load(GameSounds::ShippedDataFolder(), lib));
    // Clip names are gathered, not sound names, because the loop below walks the clips. The stems
    // are put in first, as they loop as music tracks.
    std::set<std::string> loops(GameSounds::kStemClips.begin(), GameSounds::kStemClips.end());
    for (const Sound& s : GameSounds::soundList()) {
        if (s.loop) loops.insert(s.clip->name());
    }
    // Energy above 16 kHz the music may keep, in dB of its whole: a bright lead or a raw saw
    // would pass -40 dB.
    const std::map<std::string, double> highBandDb{{"musicBass", -60.0},
                                                   {"musicMelody", -60.0},
                                                   {"musicChoir", -60.0},
                                                   {"menuMusic", -60.0},
                                                   {"musicMetal", -40.0}};  // the hats shine
    // A clip that is renamed would otherwise slip past its limit unnoticed, since the loop below
    // looks limits up by name.
    for (const auto& [name, limit] : highBandDb) EXPECT_TRUE(lib.Find(name)) << name;
    for (const auto& clip : lib.clips()) {
        SCOPED_TRACE(clip->name());
        const auto& d = clip->data();
        // Three samples are the least that leave one inside the clip; with fewer, kinks would be
        // empty and have no element to pick.
        ASSERT_GT(d.size(), 2u);
        const bool loop = loops.count(clip->name()) > 0;

        EXPECT_LT(std::fabs(Mean(d)), 0.001) << "DC offset";
        if (const auto hb = highBandDb.find(clip->name()); hb != highBandDb.end()) {
            EXPECT_LT(HighBandDb(d, 16000.0, clip->frequency()), hb->second);
        }
        // A one-shot ends when it has died away (5 %, or 2 ms for the shortest clicks).
        if (!loop) {
            // A clip of 0.5 s may have 25 ms of dead air; at 0.02 s, 5 % would be 1 ms, so the 2
            // ms allowance takes over.
            EXPECT_LE(DeadAirSeconds(d, clip->frequency()), std::max(0.002, 0.05 * clip->length()))
                << "dead air";
        } else {
            // The seam bends the wave no more than 999 in 1000 of its own samples do.
            std::vector<float> kinks;
            for (size_t i = 1; i + 1 < d.size(); ++i) kinks.push_back(Kink(d, i));
            // Only the element at this rank is needed, so a full sort is spared. With 10000 kinks
            // it is number 9990 from zero, and nine at most are larger.
            std::nth_element(kinks.begin(), kinks.begin() + kinks.size() * 999 / 1000, kinks.end());
            const float usual = kinks[kinks.size() * 999 / 1000];
            // The seam touches two samples: the first one's kink reads the last sample, and the
            // last one's reads the first.
            EXPECT_LE(std::max(Kink(d, 0), Kink(d, d.size() - 1)), usual) << "click at the seam";
        }
    }
}

// A small but complete set of tables, to break one piece at a time.
struct TinyTables {
    // Left open to change, so that a case can break the tables before Write puts them on disk.
    json sounds, music, mixes;

    TinyTables() {
        const json blip = {{"name", "blip"},
                           {"tones", {{{"wave", "sine"}, {"startHz", 440}, {"gate", 0.02}}}}};
        // "blip" takes place 0 among the effects and the holder clips follow from 1, which is why
        // a case below erases entry 1 to lose "scream".
        sounds = {{"effects", {blip}}, {"sounds", json::array()}};
        // One clip per holder clip, "scream" first.
        for (const std::string& name : GameSounds::HolderClipNames()) {
            json clip = blip;
            clip["name"] = name;
            sounds["effects"].push_back(clip);
        }
        // The entries follow the order of the names in use, and the cases below pick sounds by
        // that index; a change of the order shifts what they break.
        for (const std::string& name : AudioManager::SoundNamesInUse()) {
            sounds["sounds"].push_back({{"name", name}, {"clip", "blip"}});
        }
        json stems = json::array();
        for (const char* stem : GameSounds::kStemClips)
            stems.push_back({{"name", stem}, {"pattern", "x ."}});
        // One bar of four beats at 240 bpm lasts 1 s, which keeps the many renderings short.
        music = {
            {"arena", {{"bpm", 240}, {"bars", 1}, {"stems", stems}}},
            {"menu",
             {{"bpm", 240}, {"bars", 1}, {"stems", {{{"name", "menuMusic"}, {"pattern", "x"}}}}}}};
        mixes = {{"fade", {1, 1, 1, 1}}, {"scenes", json::object()}};
        for (const std::string& scene : MusicMixes::SceneNames()) {
            mixes["scenes"][scene] = {{"mQ", {1, 0.5, 0, 0}}, {"mI", {1, 0.5, 1, 0.5}}};
        }
    }

    // Writes the three tables into a temporary folder of that name and returns its path. Files
    // from an earlier run are overwritten, and each stream closes at the end of its statement, so
    // the tables are complete before anyone loads them.
    std::string Write(const std::string& name) const {
        const fs::path dir = fs::temp_directory_path() / ("soul-sound-" + name);
        fs::create_directories(dir);
        std::ofstream(dir / "sounds.json") << sounds.dump();
        std::ofstream(dir / "music.json") << music.dump();
        std::ofstream(dir / "mixes.json") << mixes.dump();
        return dir.string();
    }
};

TEST(GameSoundsTest, LoadingNamesEveryMissingPiece) {
    struct Case {
        const char* name;
        std::function<void(TinyTables&)> breakIt;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases{
        {"clip",
         [](TinyTables& t) { t.sounds["sounds"][6]["clip"] = "zapp"; },
         {"sounds.json: sound 'Laser': clip: no clip named zapp"}},
        {"name",
         [](TinyTables& t) {
             t.sounds["sounds"].erase(3);  // "Ding"
             t.sounds["sounds"][0]["clip"] = "crunchy";
         },
         {"sounds.json: sounds: no sound Ding", "clip: no clip named crunchy"}},
        {"holder",
         [](TinyTables& t) { t.sounds["effects"].erase(1); },
         {"sounds.json: effects: no clip named scream for a sound holder"}},
        {"stem",
         [](TinyTables& t) { t.music["arena"]["stems"].erase(3); },
         {"music.json: arena: no music stem musicChoir"}},
        {"twice",
         [](TinyTables& t) { t.sounds["effects"][1]["name"] = "musicBass"; },
         {": clip musicBass is made by two tables"}},
        {"mix",
         [](TinyTables& t) { t.mixes["scenes"].erase("Endless"); },
         {"mixes.json: scenes: no mixes for scene Endless"}},
        {"every file at once",
         [](TinyTables& t) {
             // The faults are spread over all three tables, so loading has to go through every one
             // of them before it throws.
             t.sounds["sounds"][0]["volume"] = 2;
             t.sounds["sounds"][0]["pitchVariance"] = 3;
             t.music["arena"]["stems"][0]["pattern"] = "x Q9";
             t.mixes["fade"] = {1, 1};
             t.mixes["scenes"]["Section1"]["mQ"] = {2, 0, 0, 0};
         },
         {": volume: must be 0 to 1", ": pitchVariance: must be 0 or more and below 2",
          "music.json: arena: stem 'musicBass': pattern: ",
          "mixes.json: fade: must be a list of 4 numbers",
          "mixes.json: scene 'Section1': mQ: must be four volumes from 0 to 1"}},
        {"field",
         [](TinyTables& t) { t.sounds["sounds"][2]["volum"] = 1; },
         {"sounds.json: sound '" + AudioManager::SoundNamesInUse()[2] + "': volum: unknown field"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TinyTables t;
        c.breakIt(t);
        AudioClipLibrary lib;
        try {
            GameSounds::Load(t.Write(c.name), lib);
            // Without this line a load that wrongly succeeds would pass, as the messages are
            // checked only in the handler.
            ADD_FAILURE() << "expected a content error";
        } catch (const ContentError& e) {
            for (const std::string& m : c.messages) {
                EXPECT_NE(std::string(e.what()).find(m), std::string::npos) << e.what();
            }
        }
    }
    // The unbroken tables load.
    AudioClipLibrary lib;
    EXPECT_NO_THROW(GameSounds::Load(TinyTables().Write("whole"), lib));
    EXPECT_EQ(GameSounds::soundList().size(), AudioManager::SoundNamesInUse().size());
}

// A mix comes whole from the clip cache on a warm start: the same samples as mixing them, and
// mixed afresh when its music changes.
TEST(GameSoundsTest, CachedMixesMatchFreshOnesAndFollowTheirMusic) {
    const fs::path cache = fs::temp_directory_path() / "soul-sound-mix-cache";
    // Clips left by an earlier run would turn the first load into a warm one.
    fs::remove_all(cache);
    platform::ClipCache::SetFolder(cache.string());
    // Takes the cache folder out of use on every way out, including the early return of a failed
    // ASSERT, so later tests do not read from it.
    struct Off {
        ~Off() { platform::ClipCache::SetFolder(""); }
    } off;
    // Each call has a new library, so equal samples cannot come from a clip still held in memory.
    // A clip that is not found gives an empty result, which the check on cold catches.
    auto load = [](const TinyTables& t, const std::string& clip) {
        AudioClipLibrary lib;
        GameSounds::Load(t.Write("cached"), lib);
        const auto found = lib.Find(clip);
        return found ? found->data() : std::vector<float>{};
    };
    TinyTables t;
    const std::vector<float> cold = load(t, "menuMusic");
    ASSERT_FALSE(cold.empty());
    EXPECT_EQ(load(t, "menuMusic"), cold);
    // Halving the tempo from 240 to 120 doubles the bar from 1 s to 2 s, so a stale mix taken from
    // the cache would be noticed.
    t.music["menu"]["bpm"] = 120;
    const std::vector<float> changed = load(t, "menuMusic");
    EXPECT_NE(changed, cold);
    EXPECT_EQ(load(t, "menuMusic"), changed);
}

TEST(GameSoundsTest, LayersSumIntoOneClip) {
    const json block = json::parse(R"({"bpm": 120, "bars": 1, "stems": [
        {"name": "pad/a", "pattern": "C4 - - -", "instrument": {"wave": "sine", "volume": 0.3}},
        {"name": "pad/b", "pattern": ". E4 - -", "instrument": {"wave": "triangle", "volume": 0.3}},
        {"name": "drum", "pattern": "x . x .", "instrument": {"wave": "noise", "rootNote": 120}}],
      "shape": {"pad/b": {"drive": 2, "level": 0.5}}})");
    AudioClipLibrary mixed;
    // Stems that share the name before the slash become one clip: "pad/a" and "pad/b" make "pad",
    // and with "drum" the three stems give 2 clips.
    EXPECT_EQ(LayeredMusic::Render(block, "test", mixed), 2);
    const auto pad = mixed.Get("pad");
    ASSERT_TRUE(mixed.Find("drum"));
    EXPECT_EQ(pad->samples(), 96000);  // one bar of 4/4 at 120 bpm
    EXPECT_EQ(mixed.Get("drum")->samples(), 96000);

    // The same as the layers rendered alone, the second driven (and centred again) and halved.
    const auto layers = ClipRenderer::RenderAll(LayeredMusic::LayerTables(block, "test"));
    ASSERT_EQ(layers.size(), 3u);
    const auto& a = layers[0][0]->data();
    std::vector<float> b = layers[1][0]->data();
    // Dividing by tanh(2) keeps full scale at 1; a sample of 0.5 becomes about 0.79. The steps
    // must run in this order, drive, then centring, then the level of 0.5 in the sum, because the
    // drive is not linear.
    for (float& x : b) x = std::tanh(2.0f * x) / std::tanh(2.0f);
    platform::SoundSynth::CentreLoop(b);
    // Every 997th sample is enough, 97 in all; the stride shares no factor with the beat's 24000
    // samples, so it lands on different places in each beat.
    for (size_t i = 0; i < a.size(); i += 997) {
        ASSERT_NEAR(pad->data()[i], a[i] + 0.5f * b[i], 1e-5f) << i;
    }

    json bad = block;
    // The shape names a layer that no stem provides; it must be refused, not silently ignored.
    bad["shape"]["pad/c"] = {{"level", 1}};
    EXPECT_THROW(LayeredMusic::Render(bad, "test", mixed), ContentError);
}

TEST(GameSoundsTest, RegisterContentLoadsTheSoundsThatSceneAudioUses) {
    AudioFixture fx;
    // The path is static, so it is changed just for the registration and then put back for other
    // tests.
    const std::string saved = platform::Application::assetsPath;
    platform::Application::assetsPath = SOUL_SOURCE_ASSETS;  // as the program finds it
    RegisterContent(fx.engine());
    platform::Application::assetsPath = saved;
    AudioClipLibrary& shared = AudioClipLibrary::shared();
    // Compares the clips themselves, not their samples: the list must point at the very clips held
    // by the shared library.
    for (const Sound& s : GameSounds::soundList()) EXPECT_EQ(shared.Find(s.clip->name()), s.clip);

    SceneAudio audio;
    fx.Build([&](platform::Scene& s) { audio = AddSceneAudio(s, "Section3"); });
    ASSERT_EQ(AudioManager::instance.get(), audio.player);
    ASSERT_EQ(MusicManager::instance.get(), audio.music);
    EXPECT_EQ(audio.player->sounds.size(), GameSounds::soundList().size());
    EXPECT_EQ(audio.player->sounds[0].source->outputAudioMixerGroup,
              platform::AudioMixer::main().FindGroup("sfx"));

    MusicManager& m = *audio.music;
    // Bass, melody, metal, choir: the order of kStemClips and of the volumes in a mix, which the
    // loop at the end relies on.
    const platform::AudioSource* tracks[4] = {m.bassTrack.get(), m.melodyTrack.get(),
                                              m.metalTrack.get(), m.choirTrack.get()};
    for (const auto* t : tracks) {
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->isPlaying());
        EXPECT_TRUE(t->loop);
        EXPECT_EQ(t->volume, 0.0f) << "the music fades in";
        EXPECT_EQ(t->outputAudioMixerGroup, platform::AudioMixer::main().FindGroup("music"));
    }
    // Long enough for the fade to be over, since the volumes below must have reached the mix and
    // not merely be close to it.
    fx.Step(10.0f);
    const MusicMix& mix = MusicMixes::shared().Get("Section3");
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(tracks[i]->volume, mix.mQ[i]) << GameSounds::kStemClips[i];
        EXPECT_EQ(tracks[i]->time(), tracks[0]->time()) << "the stems stay locked together";
    }
    // The check that follows looks at entry 0, so it relies on "Laser" standing first in the
    // shipped list.
    audio.player->Play("Laser");
    EXPECT_TRUE(audio.player->sounds[0].source->isPlaying());
}

}  // namespace
}  // namespace soul::test
