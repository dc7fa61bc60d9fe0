/*
 * Builds a scene around one AudioManager, calls it by sound name and reads back the AudioSource
 * behind each table entry. Entry makes a row of that table, and PlayerScene hands the rows to the
 * component while the scene is being built. The tests then run frames or steps through the fixture
 * to move playback on, so a position of 0 straight after a call means the clip has just started.
 * Between them they pin down source creation, random variation, restarts, music changes, duplicate
 * names and unknown names.
 */
#include <gtest/gtest.h>

#include "PresentationTestSupport.h"
#include "platform/core/Core.h"
#include "presentation/AudioManager.h"

namespace soul::test {
namespace {

using platform::AudioMixer;
using platform::AudioSource;
using platform::Debug;
using platform::LogLevel;

Sound Entry(const std::string& name, std::shared_ptr<const platform::AudioClip> clip,
            float volume = 0.75f, float volumeVariance = 0.0f, float pitch = 1.0f,
            float pitchVariance = 0.0f, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = std::move(clip);
    s.volume = volume;
    s.volumeVariance = volumeVariance;
    s.pitch = pitch;
    s.pitchVariance = pitchVariance;
    s.loop = loop;
    return s;
}

// Owns the fixture and keeps a plain pointer to the component inside its scene, so `player` must
// not be used after this object is gone.
struct PlayerScene {
    AudioFixture fx;
    AudioManager* player = nullptr;

    explicit PlayerScene(std::vector<Sound> sounds) {
        fx.Build([&](platform::Scene& s) {
            // The group and the table are set inside the build callback because the sources are
            // made from them at creation; they already exist when Build returns, before a frame
            // has run.
            auto& am = s.CreateObject("Sound").AddComponent<AudioManager>();
            am.mixerGroup = AudioMixer::main().FindGroup("sfx");
            am.sounds = std::move(sounds);
            player = &am;
        });
    }
    // `i` is the position in the table, not a name lookup, which lets a test reach the second of
    // two entries sharing a name. It must be below the number of entries.
    AudioSource& source(size_t i) { return *player->sounds[i].source; }
};

TEST(AudioManagerTest, MakesOneRoutedSourcePerEntryAtCreation) {
    const auto hum = NamedClip("hum", 1.0f);
    const auto zap = NamedClip("zap", 0.2f);
    PlayerScene t({Entry("hum", hum, 0.5f, 0, 1, 0, true), Entry("zap", zap)});
    EXPECT_EQ(AudioManager::instance.get(), t.player);
    const auto sources = t.player->gameObject().GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // Sources sit on the object in table order, so entry 0 owns the first component and entry 1
    // the second.
    EXPECT_EQ(&t.source(0), sources[0]);
    EXPECT_EQ(&t.source(1), sources[1]);
    EXPECT_EQ(sources[0]->clip, hum);
    EXPECT_TRUE(sources[0]->loop);
    EXPECT_EQ(sources[1]->clip, zap);
    EXPECT_FALSE(sources[1]->loop);
    for (AudioSource* s : sources) {
        EXPECT_EQ(s->outputAudioMixerGroup, AudioMixer::main().FindGroup("sfx"));
        EXPECT_FALSE(s->isPlaying());
    }

    // A newer player takes over the instance; the older one stays.
    auto& second = t.fx.Create("Sound2").AddComponent<AudioManager>();
    t.fx.Frames(1);
    EXPECT_EQ(AudioManager::instance.get(), &second);
    EXPECT_TRUE(platform::Ref<AudioManager>(t.player));
}

// A variance is the full width of the spread as a share of the base value, so half of it lies on
// each side. Volume 0.5 with variance 0.2 gives half = 0.05 and a range of 0.45 to 0.55.
TEST(AudioManagerTest, VariationStaysInItsSpreadAndVanishesAtZero) {
    struct Case {
        float volume, volumeVariance, pitch, pitchVariance;
    };
    for (const Case c : {Case{0.75f, 0.0f, 1.0f, 0.0f}, Case{0.4f, 0.0f, 1.3f, 0.0f},
                         Case{0.5f, 0.2f, 1.0f, 0.1f}, Case{0.8f, 0.1f, 0.5f, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << c.volumeVariance << " " << c.pitchVariance);
        PlayerScene t({Entry("zap", NamedClip("zap", 0.2f), c.volume, c.volumeVariance, c.pitch,
                             c.pitchVariance)});
        AudioSource& src = t.source(0);
        // The starting limits lie far outside real values, so the first draw replaces all four.
        float vLo = 1e9f, vHi = -1e9f, pLo = 1e9f, pHi = -1e9f;
        for (int i = 0; i < 400; ++i) {
            t.player->Play("zap");
            vLo = std::min(vLo, src.volume);
            vHi = std::max(vHi, src.volume);
            pLo = std::min(pLo, src.pitch);
            pHi = std::max(pHi, src.pitch);
        }
        if (c.volumeVariance == 0.0f) {
            // Lowest and highest both equal to the base value means that none of the 400 draws
            // moved it, not even by rounding.
            EXPECT_EQ(vLo, c.volume);
            EXPECT_EQ(vHi, c.volume);
        } else {
            const float half = c.volume * c.volumeVariance / 2.0f;
            EXPECT_GE(vLo, c.volume - half - 1e-6f);
            EXPECT_LE(vHi, c.volume + half + 1e-6f);
            // For 0.5 and 0.2 this needs a draw below 0.455 and one above 0.545. If draws are even
            // across the range, each has a 5% chance per play, so 400 plays practically cannot
            // miss.
            EXPECT_LT(vLo, c.volume - half * 0.9f) << "draws should reach the ends";
            EXPECT_GT(vHi, c.volume + half * 0.9f);
        }
        if (c.pitchVariance == 0.0f) {
            EXPECT_EQ(pLo, c.pitch);
            EXPECT_EQ(pHi, c.pitch);
        } else {
            const float half = c.pitch * c.pitchVariance / 2.0f;
            EXPECT_GE(pLo, c.pitch - half - 1e-6f);
            EXPECT_LE(pHi, c.pitch + half + 1e-6f);
            EXPECT_LT(pLo, c.pitch - half * 0.9f);
            EXPECT_GT(pHi, c.pitch + half * 0.9f);
        }

        // A custom pitch is exact; the volume still varies as set.
        t.player->PlayCustomPitch("zap", 1.7f);
        EXPECT_EQ(src.pitch, 1.7f);
        EXPECT_TRUE(src.isPlaying());
        if (c.volumeVariance == 0.0f) {
            EXPECT_EQ(src.volume, c.volume);
        }
    }
}

// Frames on which the call (re)started the clip: its position is back at 0.
std::vector<int> StartFrames(PlayerScene& t, void (AudioManager::*play)(const std::string&),
                             int frames) {
    std::vector<int> starts;
    for (int f = 0; f < frames; ++f) {
        (t.player->*play)("hum");
        // The position is read after the call but before the frame advances, so a clip that was
        // left running is already past 0. The isPlaying check leaves out a source that stands at 0
        // without sounding.
        if (t.source(0).isPlaying() && t.source(0).time() == 0.0f) starts.push_back(f);
        t.fx.Frames(1);
    }
    return starts;
}

TEST(AudioManagerTest, NoInteruptPlayStartsOncePerClipWhilePlayRestartsEveryFrame) {
    {
        PlayerScene t({Entry("hum", NamedClip("hum", 1.0f))});
        // 180 frames are three seconds at 60 per second. The end of the clip may be noticed a
        // frame late: gaps of 61 give starts at 0, 61 and 122, which is still three.
        const std::vector<int> starts = StartFrames(t, &AudioManager::noInteruptPlay, 180);
        ASSERT_EQ(starts.size(), 3u);  // at 0 s, 1 s and 2 s
        EXPECT_EQ(starts[0], 0);
        for (size_t i = 1; i < starts.size(); ++i) {
            EXPECT_NEAR(starts[i] - starts[i - 1], 60, 1) << "one start per second of clip";
        }
    }
    {
        PlayerScene t({Entry("hum", NamedClip("hum", 1.0f))});
        const std::vector<int> starts = StartFrames(t, &AudioManager::Play, 180);
        EXPECT_EQ(starts.size(), 180u);
        // Each call rewinds to 0 and one frame follows the last call, which leaves the position at
        // about 0.0167 s.
        EXPECT_NEAR(t.source(0).time(), 1.0f / 60.0f, 1e-3f) << "never got past one frame";
    }
}

TEST(AudioManagerTest, NoInteruptPlayLeavesARunningSoundsLevelAlone) {
    // Wide variances make a changed level visible: volume can land between 0.4 and 0.6, so a
    // second draw that was applied would hardly match the first.
    PlayerScene t({Entry("spin", NamedClip("spin", 1.0f), 0.5f, 0.4f, 1.0f, 0.4f)});
    AudioSource& src = t.source(0);
    t.player->noInteruptPlay("spin");
    const float volume = src.volume;
    const float pitch = src.pitch;
    // Taken after the first call, so the draws that set the level above do not count towards the
    // change checked at the end.
    const auto before = platform::Random::state();
    t.fx.Frames(1);
    t.player->noInteruptPlay("spin");
    EXPECT_EQ(src.volume, volume);
    EXPECT_EQ(src.pitch, pitch);
    EXPECT_NE(platform::Random::state().state, before.state) << "the draws are still made";
}

TEST(AudioManagerTest, ChangeMusicNeverRestartsTheSameMusic) {
    const auto menu = NamedClip("menu", 1.0f);
    const auto boss = NamedClip("boss", 1.0f);
    // "Music" is placed second so that a change applied to entry 0 would show in the last check.
    // Its variance of 0.3 would spread the volume over 0.51 to 0.69 if it were used.
    PlayerScene t(
        {Entry("zap", NamedClip("zap", 0.2f)), Entry("Music", menu, 0.6f, 0.3f, 1.0f, 0.3f)});
    AudioSource& music = t.source(1);

    t.player->changeMusic(menu);  // not playing yet: it starts
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.volume, 0.6f) << "music plays at its level, without variation";
    EXPECT_EQ(music.pitch, 1.0f);
    t.fx.Step(0.5f);
    t.player->changeMusic(menu);
    EXPECT_NEAR(music.time(), 0.5f, 0.02f) << "the same music is not restarted";
    // Sameness goes by clip name, not by object: this three-second clip is dropped, and the source
    // keeps the one it had.
    t.player->changeMusic(NamedClip("menu", 3.0f));  // another clip of that name counts the same
    EXPECT_EQ(music.clip, menu);
    EXPECT_NEAR(music.time(), 0.5f, 0.02f);

    t.player->changeMusic(boss);
    EXPECT_EQ(music.clip, boss);
    EXPECT_EQ(music.time(), 0.0f);
    EXPECT_TRUE(music.isPlaying());
    // Entries do not loop by default, so 1.1 s runs past the end of the one-second clip and the
    // source stops by itself.
    t.fx.Step(1.1f);
    ASSERT_FALSE(music.isPlaying());
    t.player->changeMusic(boss);  // the same clip once it has ended plays again
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.time(), 0.0f);
    EXPECT_FALSE(t.source(0).isPlaying());
}

// Each lookup ends at the first match, so a later entry of the same name gets a source but cannot
// be played, stopped, repitched or given new music by name.
TEST(AudioManagerTest, FirstEntryOfANameIsTheOnlyOneUsed) {
    PlayerScene t({Entry("boom", NamedClip("boomA", 1.0f)), Entry("boom", NamedClip("boomB", 1.0f)),
                   Entry("Music", NamedClip("tune", 1.0f)),
                   Entry("Music", NamedClip("tune2", 1.0f))});
    AudioSource& first = t.source(0);
    AudioSource& second = t.source(1);
    t.player->Play("boom");
    t.player->noInteruptPlay("boom");
    EXPECT_TRUE(first.isPlaying());
    EXPECT_FALSE(second.isPlaying());
    second.Play();  // started from outside: the player's stop still names only the first
    t.player->StopPlaying("boom");
    EXPECT_FALSE(first.isPlaying());
    EXPECT_TRUE(second.isPlaying());
    t.player->PlayCustomPitch("boom", 2.0f);
    EXPECT_EQ(first.pitch, 2.0f);
    EXPECT_NE(second.pitch, 2.0f);

    t.player->changeMusic(NamedClip("fight", 1.0f));
    EXPECT_EQ(t.source(2).clip->name(), "fight");
    EXPECT_EQ(t.source(3).clip->name(), "tune2");
    EXPECT_FALSE(t.source(3).isPlaying());
}

TEST(AudioManagerTest, UnknownNamesOnlyWarn) {
    PlayerScene t({Entry("Zap", NamedClip("zap", 0.2f))});
    // Capture begins after the scene is built, so the count below covers just the five calls that
    // follow.
    Debug::Capture log;
    t.player->Play("zap");  // names are case-sensitive
    t.player->noInteruptPlay("nope");
    t.player->PlayCustomPitch("nope", 2.0f);
    t.player->StopPlaying("nope");
    t.player->changeMusic(NamedClip("tune", 1.0f));  // no "Music" entry
    // Stops the test on a wrong count, since entries 0 and 4 are read by index below.
    ASSERT_EQ(log.entries().size(), 5u);
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[0].text, "Sound: zap not found!");
    EXPECT_EQ(log.Count("Sound: nope not found!"), 3);
    EXPECT_EQ(log.entries()[4].text, "Sound: Music not found!");
    EXPECT_FALSE(t.source(0).isPlaying());
    EXPECT_EQ(t.fx.system.activeSourceCount(), 0);
}

}  // namespace
}  // namespace soul::test
