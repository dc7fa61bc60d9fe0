/*
 * Checks that AudioSourceHolder turns its list of references into one silent source each, then
 * plays them by name. AddHolder supplies the list, and the tests differ in when they first touch
 * it: after a frame has run, or before. Either way the sources are registered a single time.
 */
#include <gtest/gtest.h>

#include "PresentationTestSupport.h"
#include "platform/core/Core.h"
#include "presentation/AudioSourceHolder.h"

namespace soul::test {
namespace {

using platform::AudioSource;

// "scream" appears twice with different clips, so a test can tell which of the two a lookup picks.
AudioSourceHolder& AddHolder(platform::GameObject& obj) {
    auto& h = obj.AddComponent<AudioSourceHolder>();
    h.refs.push_back({"scream", nullptr, NamedClip("scream", 1.0f), 0.8f, 0.6f});
    h.refs.push_back({"hiss", nullptr, NamedClip("hiss", 1.0f), 1.2f, 0.4f});
    h.refs.push_back({"scream", nullptr, NamedClip("other", 1.0f), 1.0f, 1.0f});
    return h;
}

TEST(AudioSourceHolderTest, MakesQuietSourcesOnItsFirstFrameAndPlaysThemByName) {
    AudioFixture fx;
    AudioSourceHolder* holder = nullptr;
    fx.Build([&](platform::Scene& s) { holder = &AddHolder(s.CreateObject("Queen")); });
    EXPECT_TRUE(holder->audioDict.empty()) << "made on the first frame, not at creation";
    fx.Frames(1);
    const auto sources = holder->gameObject().GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 3u);
    for (size_t i = 0; i < sources.size(); ++i) {
        const auto& r = holder->refs[i];
        EXPECT_EQ(r.source.get(), sources[i]);
        EXPECT_EQ(sources[i]->clip, r.clip);
        EXPECT_EQ(sources[i]->pitch, r.pitch);
        EXPECT_EQ(sources[i]->volume, r.volume);
        EXPECT_FALSE(sources[i]->loop);
        EXPECT_FALSE(sources[i]->isPlaying());
    }

    holder->PlayClip("scream");
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[2]->isPlaying()) << "the first reference of a name wins";
    // Moves the clip to half a second, so that a position of 0 after the next call proves a
    // restart.
    fx.Step(0.5f);
    holder->PlayClip("scream");
    EXPECT_EQ(sources[0]->time(), 0.0f) << "plays from the beginning";
    EXPECT_FALSE(sources[1]->isPlaying());
}

TEST(AudioSourceHolderTest, AnUnregisteredNameIsAContentFault) {
    AudioFixture fx;
    AudioSourceHolder& holder = AddHolder(fx.Create("Queen"));
    // Before its first frame a holder still knows its clips.
    holder.PlayClip("hiss");
    EXPECT_TRUE(holder.refs[1].source->isPlaying());
    try {
        // Lookup is case-sensitive, and a miss throws instead of warning. The message must hold
        // both the name asked for and the object's name, so the faulty content can be found.
        holder.PlayClip("Scream");
        ADD_FAILURE() << "expected a content error";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("'Scream'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Queen"), std::string::npos) << e.what();
    }
    fx.Frames(1);
    // PlayClip had already registered the clips, so the first frame must not repeat it: three
    // sources, not six.
    EXPECT_EQ(holder.gameObject().GetComponents<AudioSource>().size(), 3u) << "registered once";
}

}  // namespace
}  // namespace soul::test
