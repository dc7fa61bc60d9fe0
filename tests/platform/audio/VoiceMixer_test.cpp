/*
 * Starts clips on the voices of a VoiceMixer, renders blocks of interleaved stereo and checks
 * level, timing, wave shape and fades. Voice settings such as loop and volume are changed after
 * Start and before the first Render. One further test runs the Limiter by itself.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/VoiceMixer.h"

namespace soul::test {
namespace {

using platform::AudioClip;
using platform::VoiceMixer;

// The first half of each cycle is positive, so clips of equal pitch started together add up fully.
// The buffer is moved into the clip, not copied.
std::shared_ptr<const AudioClip> SquareClip(float seconds, float hz, float amplitude) {
    const int n = static_cast<int>(seconds * 48000);
    std::vector<float> d(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        d[static_cast<size_t>(i)] =
            std::fmod(i * hz / 48000.0f, 1.0f) < 0.5f ? amplitude : -amplitude;
    }
    return AudioClip::Create("square", std::move(d), 1, 48000);
}

// Frames until the voice stops sounding, rendering in blocks of 256.
int FramesUntilSilent(VoiceMixer& m, int voice, int limit) {
    // Two floats per frame, left then right. The count rises in whole blocks, so it can exceed the
    // true end by up to 256 frames, and the limit ends the loop for a voice that never falls
    // silent.
    std::vector<float> out(2 * 256);
    int frames = 0;
    while (m.voice(voice).sounding && frames < limit) {
        m.Render(out.data(), 256);
        frames += 256;
    }
    return frames;
}

TEST(VoiceMixerTest, SixtyFourLoudSourcesStayWithinFullScale) {
    VoiceMixer m(48000, 64, nullptr);
    for (int i = 0; i < 64; ++i) {
        // In phase and detuned both: the worst sums a game can throw at it.
        const float hz = i < 32 ? 110.0f : 110.0f + static_cast<float>(i) * 7.0f;
        m.Start(i, SquareClip(1.0f, hz, 1.0f), 0.0, 1.0f + 0.01f * static_cast<float>(i % 5));
        m.voice(i).volume = 1.0f;
        m.voice(i).loop = true;
    }
    std::vector<float> out(2 * 512);
    float peak = 0.0f;
    float quietest = 1.0f;
    // 200 blocks of 512 frames are about 2.1 s, so the one-second clips also wrap during the test.
    for (int block = 0; block < 200; ++block) {
        m.Render(out.data(), 512);
        for (float s : out) {
            ASSERT_TRUE(std::isfinite(s));
            ASSERT_LE(std::fabs(s), 1.0f);
        }
        peak = std::max(peak, Peak(out));
        // Leaves out the first 11 blocks, about 0.12 s, so that the start-up doesn't count as the
        // quietest moment.
        if (block > 10) quietest = std::min(quietest, Peak(out));
    }
    EXPECT_GT(peak, 0.85f) << "limited, not silenced";
    EXPECT_GT(quietest, 0.5f);
}

TEST(VoiceMixerTest, PitchChangesHowLongAClipSounds) {
    struct Case {
        float pitch;
        int clipRate;
        int expected;  // output frames
    };
    for (const Case c : {Case{1.0f, 48000, 4800}, Case{2.0f, 48000, 2400}, Case{0.5f, 48000, 9600},
                         Case{1.0f, 24000, 9600}}) {
        SCOPED_TRACE(c.pitch);
        VoiceMixer m(48000, 1, nullptr);
        // The duration is scaled so that each clip holds 4800 frames whatever its rate. At 24000
        // Hz those last 0.2 s and fill 9600 output frames; at pitch 2 and 48000 Hz they fill 2400.
        m.Start(
            0, SineClip(0.1f * 48000.0f / static_cast<float>(c.clipRate), 440.0f, 0.5f, c.clipRate),
            0.0, c.pitch);
        const int frames = FramesUntilSilent(m, 0, 100000);
        EXPECT_NEAR(frames, c.expected, 256);
    }
}

TEST(VoiceMixerTest, ResamplingKeepsTheWaveShape) {
    // A 1 kHz sine played at pitch 1.5 comes out as a clean 1.5 kHz sine.
    VoiceMixer m(48000, 1, nullptr);
    m.Start(0, SineClip(1.0f, 1000.0f, 0.5f), 0.0, 1.5f);
    std::vector<float> out(2 * 4800);
    m.Render(out.data(), 4800);
    double err = 0.0;
    // Skips two ramp lengths so the fade in doesn't count as an error of shape.
    for (int i = 2 * platform::VoiceMixer::kRampFrames; i < 4800; ++i) {
        const double want = 0.5 * std::sin(2.0 * std::numbers::pi * 1500.0 * i / 48000.0);
        err = std::max(err, std::fabs(out[static_cast<size_t>(2 * i)] - want));
        // A mono clip must reach both sides with identical values.
        ASSERT_EQ(out[static_cast<size_t>(2 * i)], out[static_cast<size_t>(2 * i + 1)]);
    }
    EXPECT_LT(err, 0.005);
}

TEST(VoiceMixerTest, StereoClipsKeepTheirSidesAndStopsFadeOut) {
    std::vector<float> d(2 * 48000);
    // Constant levels of different size and sign make a swapped or mixed side show at once.
    for (size_t i = 0; i < d.size(); i += 2) {
        d[i] = 0.5f;
        d[i + 1] = -0.25f;
    }
    VoiceMixer m(48000, 1, nullptr);
    m.Start(0, AudioClip::Create("dc", std::move(d), 2, 48000), 0.0, 1.0f);
    std::vector<float> out(2 * 256);
    m.Render(out.data(), 256);
    EXPECT_FLOAT_EQ(out[2 * 200], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 200 + 1], -0.25f);
    EXPECT_LT(out[0], 0.05f) << "starts with a short fade in";

    m.Stop(0);
    // The fade after Stop starts near full level, is almost gone by frame 60 and has reached exact
    // zero by frame 100, so the voice is released within this block.
    m.Render(out.data(), 256);
    EXPECT_FALSE(m.voice(0).sounding);
    EXPECT_GT(out[0], 0.4f);
    EXPECT_LT(out[2 * 60], 0.05f);
    EXPECT_EQ(out[2 * 100], 0.0f);
}

TEST(VoiceMixerTest, LoopingVoiceWrapsWithoutAGap) {
    VoiceMixer m(48000, 1, nullptr);
    // 100 cycles of 500 Hz fit the 0.2 s clip exactly, so a seamless wrap is a clean sine.
    m.Start(0, SineClip(0.2f, 500.0f, 0.5f), 0.0, 1.0f);
    m.voice(0).loop = true;
    std::vector<float> out(2 * 48000);
    // One second covers five passes of the 9600-frame clip.
    m.Render(out.data(), 48000);
    EXPECT_TRUE(m.voice(0).sounding);
    for (int i = 9590; i < 9610; ++i) {  // the first wrap is at frame 9600
        const double want = 0.5 * std::sin(2.0 * std::numbers::pi * 500.0 * i / 48000.0);
        EXPECT_NEAR(out[static_cast<size_t>(2 * i)], want, 1e-3);
    }
}

TEST(LimiterTest, QuietSignalPassesUntouched) {
    platform::Limiter lim(48000);
    std::vector<float> x(2 * 1000);
    for (size_t i = 0; i < x.size(); ++i) x[i] = 0.6f * std::sin(0.05f * static_cast<float>(i));
    std::vector<float> y = x;
    lim.Process(y.data(), 1000);
    // Exact equality means a gain of exactly 1 and also no delay. The peak of 0.6 must not set off
    // any limiting.
    EXPECT_EQ(x, y);
    EXPECT_EQ(lim.currentGain(), 1.0f);
}

}  // namespace
}  // namespace soul::test
