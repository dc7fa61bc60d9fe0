/*
 * Checks that the music manager fades four stems towards their target volumes in real time, each
 * at its own rate, and that a newer manager replaces an older one. Tests build a manager at a
 * given start volume, set targets and rates, then step time and read the volumes of the sources.
 * In both setters the order is bass, melody, metal, choir.
 */
#include <gtest/gtest.h>

#include "PresentationTestSupport.h"
#include "platform/core/Core.h"
#include "presentation/MusicManager.h"

namespace soul::test {
namespace {

using platform::AudioSource;
using platform::GameObject;
using platform::Ref;

struct MusicScene {
    AudioFixture fx;
    MusicManager* music = nullptr;

    explicit MusicScene(float start) {
        fx.Build([&](platform::Scene& s) { music = &AddMusic(s.CreateObject("Music"), start); });
    }
};

TEST(MusicManagerTest, FadesInRealTimeAtEachTracksRate) {
    // A scale of 0 stands for stopped game time: the fades must finish just the same, so all three
    // runs expect identical numbers.
    for (const float timeScale : {1.0f, 0.0f, 0.05f}) {
        SCOPED_TRACE(timeScale);
        MusicScene t(1.0f);
        platform::Time::timeScale = timeScale;
        MusicManager& m = *t.music;
        m.SetTrackVolumes(0.0f, 0.4f, 1.0f, 0.5f);
        m.SetTrackFade(0.3f, 1.0f, 5.0f, 0.25f);
        EXPECT_EQ(m.choirTrackVolume, 0.5f);
        EXPECT_EQ(m.metalTrackFade, 5.0f);

        t.fx.Step(3.2f);  // 1 - 0.3 x 3.2 = 0.04 left on the bass
        EXPECT_NEAR(m.bassTrack->volume, 0.04f, 0.01f);
        EXPECT_FLOAT_EQ(m.melodyTrack->volume, 0.4f);    // 0.6 at 1 per second: there long since
        EXPECT_FLOAT_EQ(m.metalTrack->volume, 1.0f);     // already at its target
        EXPECT_NEAR(m.choirTrack->volume, 0.5f, 1e-4f);  // 2 s at 0.25, then it holds
        // The 0.04 left needs about 0.13 s at 0.3 per second, so this step brings the bass to
        // exactly 0.
        t.fx.Step(0.15f);
        EXPECT_EQ(m.bassTrack->volume, 0.0f) << "silent after about 3.3 s";
        EXPECT_TRUE(m.bassTrack->isPlaying()) << "a silent stem keeps its place in the loop";
    }
}

TEST(MusicManagerTest, FadesUpAndMetalRateCanBeWrittenAlone) {
    MusicScene t(0.0f);
    MusicManager& m = *t.music;
    m.SetTrackFade(1.0f, 1.0f, 1.0f, 1.0f);
    m.SetTrackVolumes(1.0f, 0.0f, 0.8f, 0.0f);
    // Written after SetTrackFade, which would overwrite it. In 0.5 s the metal reaches 0.5 x 0.2 =
    // 0.1 while the bass, still at rate 1, reaches 0.5.
    m.metalTrackFade = 0.2f;  // how the arena's intensity switch writes it
    t.fx.Step(0.5f);
    EXPECT_NEAR(m.bassTrack->volume, 0.5f, 0.02f);
    EXPECT_NEAR(m.metalTrack->volume, 0.1f, 0.01f);
    EXPECT_EQ(m.melodyTrack->volume, 0.0f);
    // The metal needs 0.8 / 0.2 = 4 s in all and has had 4.5 by now, so it must be holding at 0.8.
    t.fx.Step(4.0f);
    EXPECT_FLOAT_EQ(m.bassTrack->volume, 1.0f);
    EXPECT_FLOAT_EQ(m.metalTrack->volume, 0.8f) << "stops at its target, no overshoot";
}

TEST(MusicManagerTest, ANewerManagerDestroysTheOlderOnesObject) {
    MusicScene t(1.0f);
    MusicManager* first = t.music;
    EXPECT_EQ(MusicManager::instance.get(), first);
    // These references turn false once their target is destroyed, which makes the loss testable;
    // the plain pointer must not be followed after the frame below.
    const Ref<GameObject> firstObject(&first->gameObject());
    const Ref<AudioSource> firstBass = first->bassTrack;

    GameObject& other = t.fx.Create("Music2");
    MusicManager& second = AddMusic(other, 0.5f);
    EXPECT_EQ(MusicManager::instance.get(), &second);
    // The new manager takes over the instance at once, but the older object is checked as gone
    // only after a frame.
    t.fx.Frames(1);
    EXPECT_FALSE(firstObject) << "the older manager's object is gone, stems and all";
    EXPECT_FALSE(firstBass);
    EXPECT_TRUE(Ref<GameObject>(&other));
    EXPECT_EQ(MusicManager::instance.get(), &second);
    EXPECT_TRUE(second.bassTrack->isPlaying());
}

}  // namespace
}  // namespace soul::test
