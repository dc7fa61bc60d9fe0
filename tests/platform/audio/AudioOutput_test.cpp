/*
 * Checks that playback timing is the same whatever lies behind the audio service: no usable
 * device, headless mode, or SDL's dummy driver with its own thread. Each test builds a fixture for
 * one of these setups and ends in the same timing helper, which steps the frame clock and watches
 * a one-shot and a loop.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "AudioTestSupport.h"
#include "platform/core/Core.h"

namespace soul::test {
namespace {

/// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
  public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv may invalidate the pointer that
        // getenv returned. An unset variable leaves old_ empty, so the destructor can tell it from
        // one set to an empty value.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Plays a one-shot at pitch 2 and a loop; the one-shot must end at 0.5 s, the loop never.
void ExpectFrameClockTiming(AudioFixture& fx) {
    auto& shot = fx.Source(SineClip(1.0f), "shot");
    shot.pitch = 2.0f;
    auto& music = fx.Source(SineClip(0.3f), "music");
    music.loop = true;
    shot.Play();
    music.Play();
    // The 1 s clip at pitch 2 lasts 0.5 s, so the checks fall at 0.45 s and 0.55 s.
    fx.Step(0.45f);
    EXPECT_TRUE(shot.isPlaying());
    fx.Step(0.1f);
    EXPECT_FALSE(shot.isPlaying());
    fx.Step(3.0f);
    EXPECT_TRUE(music.isPlaying());
}

TEST(AudioOutputTest, NoDeviceFallsBackToSilenceWithOneLogLine) {
    // Declared before the fixture, so the driver name is in place when the service starts and is
    // restored after the fixture is gone. The log capture also comes first, to catch startup
    // messages.
    EnvOverride driver("SDL_AUDIODRIVER", "no-such-driver");
    platform::Debug::Capture log;
    AudioFixture fx(/*headless=*/false);
    EXPECT_FALSE(fx.system.hasDevice());
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains("no sound device"));
    ExpectFrameClockTiming(fx);
}

TEST(AudioOutputTest, HeadlessLogsNothingAndKeepsTheSameTiming) {
    platform::Debug::Capture log;
    AudioFixture fx(/*headless=*/true);
    EXPECT_FALSE(fx.system.hasDevice());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(&platform::StartAudio(fx.engine(), true), &fx.system) << "one service, not two";
    ExpectFrameClockTiming(fx);
}

TEST(AudioOutputTest, OpenDeviceMixesOnItsThreadWhileSourcesChange) {
    // SDL's dummy driver runs a real audio thread without a sound card.
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    AudioFixture fx(/*headless=*/false);
    ASSERT_TRUE(fx.system.hasDevice());
    auto clip = SineClip(0.05f);
    std::vector<platform::AudioSource*> sources;
    for (int i = 0; i < 40; ++i) {
        sources.push_back(&fx.Source(clip, "s" + std::to_string(i)));
    }
    for (int frame = 0; frame < 120; ++frame) {
        for (size_t i = 0; i < sources.size(); ++i) {
            // Where frame + i is a multiple of both 7 and 11, such as 0 or 77, Stop follows Play
            // and wins.
            if ((static_cast<size_t>(frame) + i) % 7 == 0) sources[i]->Play();
            if ((static_cast<size_t>(frame) + i) % 11 == 0) sources[i]->Stop();
            sources[i]->pitch =
                0.5f + 0.05f * static_cast<float>((frame + static_cast<int>(i)) % 20);
        }
        // Runs on 12 of the 120 frames and leaves 28 sources. The pointer is dropped at once so
        // that later frames do not touch a destroyed source.
        if (frame % 10 == 0) platform::Destroy(sources.back()->gameObject());
        if (frame % 10 == 0) sources.pop_back();
        fx.Frames(1);
    }
    for (auto* s : sources) s->Stop();
    fx.Frames(1);
    EXPECT_EQ(fx.system.activeSourceCount(), 0);
    ExpectFrameClockTiming(fx);
}

}  // namespace
}  // namespace soul::test
