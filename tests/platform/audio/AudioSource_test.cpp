/*
 * Pins down the life of a playing source: start, restart, pause, seek, loop, natural end, and the
 * ways it is cut short. Most tests follow one pattern: the fixture makes a source, Play starts it,
 * Step advances the clock to just before and just after an expected moment, and isPlaying and time
 * are compared. Several also read the service's activeSourceCount, which must drop back when
 * sources end, stop or are destroyed. The last test leaves out the audio service on purpose.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/core/Core.h"

namespace soul::test {
namespace {

using platform::AudioSource;

TEST(AudioSourceTest, OneShotEndsAfterLengthOverPitch) {
    struct Case {
        float pitch;
        float seconds;  // when it should stop
    };
    for (const Case c :
         {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}, Case{1.5f, 0.6667f}}) {
        SCOPED_TRACE(c.pitch);
        AudioFixture fx;
        AudioSource& src = fx.Source(SineClip(1.0f));
        src.pitch = c.pitch;
        src.Play();
        EXPECT_TRUE(src.isPlaying());
        // Checks 0.05 s on either side of the expected end. time() counts clip seconds, not
        // elapsed ones: at pitch 2, after 0.45 s, it reads about 0.9.
        fx.Step(c.seconds - 0.05f);
        EXPECT_TRUE(src.isPlaying());
        EXPECT_NEAR(src.time(), (c.seconds - 0.05f) * c.pitch, 0.02f);
        fx.Step(0.1f);
        EXPECT_FALSE(src.isPlaying());
        // The position goes back to zero at the natural end, so time() alone cannot tell a
        // finished source from one just started.
        EXPECT_EQ(src.time(), 0.0f);
        EXPECT_EQ(fx.system.activeSourceCount(), 0);
    }
}

TEST(AudioSourceTest, LoopNeverEndsAndWrapsItsTime) {
    AudioFixture fx;
    AudioSource& src = fx.Source(SineClip(0.5f));
    src.loop = true;
    src.pitch = 1.5f;
    src.Play();
    fx.Step(20.0f);
    EXPECT_TRUE(src.isPlaying());
    EXPECT_GE(src.time(), 0.0f);
    EXPECT_LT(src.time(), 0.5f);
    // Turning the loop off lets the current pass finish, then it stops.
    src.loop = false;
    // One pass takes 0.5 / 1.5 = 0.333 s, the most that can remain after loop is cleared. The
    // extra 0.05 s puts the check past the end wherever the pass stood.
    fx.Step(0.5f / 1.5f + 0.05f);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSourceTest, SecondPlayRestartsFromTheStart) {
    AudioFixture fx;
    AudioSource& src = fx.Source(SineClip(1.0f));
    src.Play();
    fx.Step(0.7f);
    src.Play();
    EXPECT_EQ(src.time(), 0.0f);
    fx.Step(0.7f);  // 1.4 s after the first Play: it would have ended by now
    EXPECT_TRUE(src.isPlaying());
    EXPECT_NEAR(src.time(), 0.7f, 0.02f);
    // Brings the second play to 1.05 s, past the 1 s clip.
    fx.Step(0.35f);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSourceTest, PositionFollowsRealTimeNotGameTime) {
    AudioFixture fx;
    AudioSource& src = fx.Source(SineClip(1.0f));
    // timeScale is a static shared with other tests, so the last line sets it back to 1. The
    // checks between are EXPECTs, which do not leave the test early.
    platform::Time::timeScale = 0.0f;  // a pause menu does not freeze its music
    src.Play();
    fx.Step(1.1f);
    EXPECT_FALSE(src.isPlaying());
    platform::Time::timeScale = 1.0f;
}

TEST(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    AudioFixture fx;
    AudioSource& src = fx.Source(SineClip(1.0f));
    src.Play();
    fx.Step(0.4f);
    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(src.isPaused());
    // The held position must match exactly after 3 s. Playing time then adds up without the pause:
    // 0.4 + 0.55 = 0.95 s is still inside the 1 s clip, and another 0.1 s passes its end.
    const float held = src.time();
    fx.Step(3.0f);
    EXPECT_EQ(src.time(), held);
    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    fx.Step(0.55f);
    EXPECT_TRUE(src.isPlaying());
    fx.Step(0.1f);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSourceTest, StopAndSwitchingOffEndPlay) {
    AudioFixture fx;
    AudioSource& a = fx.Source(SineClip(5.0f), "a");
    AudioSource& b = fx.Source(SineClip(5.0f), "b");
    a.Play();
    b.Play();
    fx.Step(0.2f);
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.time(), 0.0f);

    // Deactivating the object ends play at once, with no frame needed, and the position is not
    // kept for later as it is with Pause.
    b.gameObject().SetActive(false);
    EXPECT_FALSE(b.isPlaying());
    b.gameObject().SetActive(true);
    fx.Step(0.2f);
    EXPECT_FALSE(b.isPlaying()) << "switching back on does not resume";
    EXPECT_EQ(fx.system.activeSourceCount(), 0);
}

TEST(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsSwitchedOn) {
    AudioFixture fx;
    auto clip = SineClip(1.0f);
    AudioSource* src = nullptr;
    // Clip and playOnAwake are set inside the build callback, so both are in place before the
    // source is expected to have started by itself. No Play call appears in this test.
    fx.Build([&](platform::Scene& scene) {
        src = &scene.CreateObject("music").AddComponent<AudioSource>();
        src->clip = clip;
        src->playOnAwake = true;
    });
    EXPECT_TRUE(src->isPlaying());
    fx.Step(0.5f);
    // Off and on again with no frame between still counts as a new start: the position returns
    // from 0.5 s to 0.
    src->gameObject().SetActive(false);
    src->gameObject().SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->time(), 0.0f);
}

TEST(AudioSourceTest, ChangingTheClipStopsIt) {
    AudioFixture fx;
    AudioSource& src = fx.Source(SineClip(1.0f));
    src.Play();
    src.clip = SineClip(1.0f, 220.0f);
    // Assigning another clip ends play immediately. The service's count is read after one more
    // frame.
    EXPECT_FALSE(src.isPlaying());
    fx.Frames(1);
    EXPECT_EQ(fx.system.activeSourceCount(), 0);
}

TEST(AudioSourceTest, SetTimeSeeksWithinTheClip) {
    AudioFixture fx;
    AudioSource& src = fx.Source(SineClip(1.0f));
    src.SetTime(0.5f);  // not playing: nothing to seek
    EXPECT_EQ(src.time(), 0.0f);
    src.Play();
    src.SetTime(0.8f);
    EXPECT_FLOAT_EQ(src.time(), 0.8f);
    // Play continues from the new position: 0.8 + 0.15 = 0.95 s is inside the clip, and 1.05 s is
    // past it.
    fx.Step(0.15f);
    EXPECT_TRUE(src.isPlaying());
    fx.Step(0.1f);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSourceTest, RefusesToPlayWithoutClipOrWhileOff) {
    AudioFixture fx;
    platform::Debug::Capture log;
    AudioSource& none = fx.Source(nullptr, "silent");
    none.Play();
    // Play reports a refusal through the log, not by throwing, and the source stays stopped. The
    // same holds for the disabled source below.
    EXPECT_FALSE(none.isPlaying());
    EXPECT_TRUE(log.Contains("has no clip"));

    AudioSource& off = fx.Source(SineClip(1.0f), "off");
    off.SetEnabled(false);
    off.Play();
    EXPECT_FALSE(off.isPlaying());
    EXPECT_TRUE(log.Contains("cannot play while switched off"));
    EXPECT_EQ(fx.system.activeSourceCount(), 0);
}

TEST(AudioSourceTest, DestroyedSourcesLeaveTheService) {
    AudioFixture fx;
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 200; ++i) {  // more than the mixer's voices
        AudioSource& s = fx.Source(SineClip(2.0f), "s" + std::to_string(i));
        s.Play();
        sources.push_back(&s);
    }
    // The count covers playing sources, not mixer voices, so those beyond the voice limit are
    // included. They keep their timing too, since all the survivors must have ended after 2.1 s.
    EXPECT_EQ(fx.system.activeSourceCount(), 200);
    fx.Frames(1);
    // Destroys the even indices. Their pointers stay in the vector but must not be used again, so
    // the later loop reads the odd ones.
    for (int i = 0; i < 200; i += 2)
        platform::Destroy(sources[static_cast<size_t>(i)]->gameObject());
    fx.Frames(2);
    EXPECT_EQ(fx.system.activeSourceCount(), 100);
    for (int i = 1; i < 200; i += 2) EXPECT_TRUE(sources[static_cast<size_t>(i)]->isPlaying());
    fx.Step(2.1f);
    EXPECT_EQ(fx.system.activeSourceCount(), 0);
}

TEST(AudioSourceTest, PlayWithoutAnAudioServiceWarnsAndDoesNothing) {
    // The plain scene fixture never calls StartAudio, so the source finds no service to play on.
    SceneFixture fx;
    platform::Debug::Capture log;
    auto& src = fx.Create("x").AddComponent<AudioSource>();
    src.clip = SineClip(1.0f);
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_TRUE(log.Contains("has no audio service"));
}

}  // namespace
}  // namespace soul::test
