/*
 * Checks volume control from decibel values down to rendered samples. The first two tests need no
 * audio service: one converts decibels to linear gain, the other sets exposed parameters on a
 * local mixer and reads back the gain of each group after master. The last test uses the
 * process-wide main mixer, plays sines through it and measures the peak of blocks rendered by
 * hand.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/core/Core.h"

namespace soul::test {
namespace {

using platform::AudioMixer;

TEST(AudioMixerTest, DecibelsToGain) {
    struct Case {
        float dB;
        float gain;
    };
    // Gain is 10^(dB/20), so -5 dB gives 10^-0.25 = 0.562341. At -80 dB and below the result is
    // exactly zero, while -79.9 dB is still ten times the tolerance away from it. NaN counts as
    // silence.
    for (const Case c : {Case{0.0f, 1.0f}, Case{-5.0f, 0.562341f}, Case{-10.0f, 0.316228f},
                         Case{-20.0f, 0.1f}, Case{-79.9f, 0.000101158f}, Case{-80.0f, 0.0f},
                         Case{-200.0f, 0.0f}, Case{6.0f, 1.995262f}, Case{NAN, 0.0f}}) {
        SCOPED_TRACE(c.dB);
        EXPECT_NEAR(AudioMixer::DecibelToGain(c.dB), c.gain, 1e-5f);
    }
}

TEST(AudioMixerTest, ExposedParametersSetGroupsThroughMaster) {
    AudioMixer mixer;
    float dB = 1.0f;
    EXPECT_FALSE(mixer.SetFloat("master", -6.0f)) << "only music, sfx and voice are exposed";
    EXPECT_FALSE(mixer.GetFloat("nope", dB));
    EXPECT_EQ(dB, 1.0f);

    ASSERT_TRUE(mixer.SetFloat("music", -20.0f));
    ASSERT_TRUE(mixer.GetFloat("music", dB));
    EXPECT_EQ(dB, -20.0f);
    EXPECT_NEAR(mixer.gain(mixer.FindGroup("music")), 0.1f, 1e-6f);
    EXPECT_EQ(mixer.gain(mixer.FindGroup("sfx")), 1.0f);

    // Children route through master.
    mixer.ExposeParameter("master", mixer.master());
    ASSERT_TRUE(mixer.SetFloat("master", -20.0f));
    EXPECT_NEAR(mixer.gain(mixer.FindGroup("music")), 0.01f, 1e-6f);
    EXPECT_NEAR(mixer.gain(mixer.FindGroup("voice")), 0.1f, 1e-6f);
    // A null group gets master's own gain, while music multiplies its 0.1 by master's 0.1.
    EXPECT_NEAR(mixer.gain(nullptr), 0.1f, 1e-6f);

    ASSERT_TRUE(mixer.SetFloat("sfx", -200.0f));
    ASSERT_TRUE(mixer.GetFloat("sfx", dB));
    EXPECT_EQ(dB, AudioMixer::kSilentDb);
    EXPECT_EQ(mixer.gain(mixer.FindGroup("sfx")), 0.0f);

    mixer.ResetParameters();
    EXPECT_EQ(mixer.gain(mixer.FindGroup("music")), 1.0f);
}

TEST(AudioMixerTest, GroupChangeAppliesInTheNextMixedBlock) {
    AudioFixture fx;
    AudioMixer& mixer = AudioMixer::main();
    auto& music = fx.Source(SineClip(2.0f, 440.0f, 0.5f), "music");
    music.outputAudioMixerGroup = mixer.FindGroup("music");
    music.loop = true;
    auto& shot = fx.Source(SineClip(2.0f, 880.0f, 0.5f), "shot");
    shot.outputAudioMixerGroup = mixer.FindGroup("sfx");
    music.Play();
    fx.Frames(1);

    std::vector<float> block(2 * 1024);
    fx.system.Render(block.data(), 1024);
    EXPECT_GT(Peak(block, 512), 0.45f);

    mixer.SetFloat("music", -80.0f);  // no frame in between
    fx.system.Render(block.data(), 1024);
    // The block holds interleaved stereo, so a ramp of kRampFrames frames covers twice as many
    // floats. Peak takes float indices.
    const size_t ramp = 2 * platform::VoiceMixer::kRampFrames;
    EXPECT_EQ(Peak(block, ramp), 0.0f) << "silent once the short de-click ramp is over";

    mixer.SetFloat("music", -20.0f);
    fx.system.Render(block.data(), 1024);
    // Clip amplitude 0.5 times gain 0.1 gives 0.05.
    EXPECT_NEAR(Peak(block, ramp), 0.05f, 0.005f);

    // A source on another group is untouched.
    shot.Play();
    fx.Frames(1);
    mixer.SetFloat("music", -80.0f);
    fx.system.Render(block.data(), 1024);
    EXPECT_NEAR(Peak(block, ramp), 0.5f, 0.02f);
}

}  // namespace
}  // namespace soul::test
