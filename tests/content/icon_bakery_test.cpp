/*
 * Bakes glyph jobs on a worker thread and compares the pixels with the same jobs drawn on the
 * test's own thread. A bakery gets its jobs and, in one test, the scenes that may go out without
 * icons; phase calls or its destruction then bring the work to an end. Results are read back by
 * key from one shared sprite library, so the two tests use different keys.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "content/art/IconBakery.h"
#include "platform/render/SpriteLibrary.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::IconBakery;
using soul::test::SceneFixture;
namespace glyph = soul::glyph;

glyph::Job Dot(const std::string& key, float r) {
    return {key, vec4(1.0f, 0.5f, 0.2f, 1.0f), [r](vec2 p) { return glyph::Circle(p, {0, 0}, r); }};
}

std::vector<uint8_t> DrawnHere(const glyph::Job& job) {
    Sprite here;
    glyph::Layout(here);
    glyph::Render(job, here);
    return here.pixels.rgba;
}

TEST(IconBakery, AnIconFreeSceneGoesOutWithoutIconsAndAnyOtherSceneWaitsForThem) {
    SceneFixture fx;
    fx.Build([](Scene&) {}, "Menu");
    // The worker is held up in its first icon until the test lets it go.
    auto gate = std::make_shared<std::atomic<bool>>(false);
    // The pointer is captured by value, so the copies of this job in the bakery and in the loop
    // below watch the same flag.
    glyph::Job held{"bakery test/held", vec4(1.0f), [gate](vec2 p) {
                        while (!gate->load()) std::this_thread::yield();
                        return glyph::Circle(p, {0, 0}, 0.3f);
                    }};
    const glyph::Job other = Dot("bakery test/other", 0.2f);
    IconBakery bakery({held, other}, {"Menu", "Card"});
    const Sprite* s = SpriteLibrary::Get().Find(held.key);
    ASSERT_NE(s, nullptr);  // at once, to be held by whoever shows it
    EXPECT_NEAR(s->size().x, 1.0f, 0.05f);
    const uint32_t before = s->revision;

    // A wait here would never end, as the gate is still shut: returning at all shows that a listed
    // scene is let through.
    bakery.OnPhase(FramePhase::Particles);  // just before the menu is drawn
    EXPECT_FALSE(bakery.finished());
    fx.Build([](Scene&) {}, "Card");
    bakery.OnPhase(FramePhase::Particles);
    EXPECT_FALSE(bakery.finished());

    // "Shop" is not on the list, so the next phase call waits for the worker; the gate has to open
    // first.
    gate->store(true);
    fx.Build([](Scene&) {}, "Shop");
    bakery.OnPhase(FramePhase::Particles);
    ASSERT_TRUE(bakery.finished());
    EXPECT_GT(s->revision, before);  // textures upload again
    for (const glyph::Job& job : {held, other}) {
        EXPECT_EQ(SpriteLibrary::Get().Find(job.key)->pixels.rgba, DrawnHere(job)) << job.key;
    }
}

TEST(IconBakery, AKeyAlreadyBakedIsLeftAsItIsAndTheRestFinishWhenTheBakeryGoes) {
    glyph::Bake("bakery test/kept", vec4(1.0f), [](vec2 p) {
        return glyph::Circle(p, {0, 0}, 0.1f);
    });
    const Sprite* kept = SpriteLibrary::Get().Find("bakery test/kept");
    const std::vector<uint8_t> pixels = kept->pixels.rgba;
    const uint32_t revision = kept->revision;
    // The bakery below dies as soon as it is made, so its destructor has to finish the fresh icon.
    // The kept key now asks for radius 0.4 instead of 0.1, so a second baking would show in the
    // pixels.
    const glyph::Job fresh = Dot("bakery test/fresh", 0.25f);
    { IconBakery bakery({Dot("bakery test/kept", 0.4f), fresh}); }
    EXPECT_EQ(kept->pixels.rgba, pixels);
    EXPECT_EQ(kept->revision, revision);
    EXPECT_EQ(SpriteLibrary::Get().Find(fresh.key)->pixels.rgba, DrawnHere(fresh));
}

}  // namespace
