#include <gtest/gtest.h>

#include "content/art/IconBakery.h"
#include "platform/render/SpriteLibrary.h"

namespace {

using namespace platform;
using soul::IconBakery;
namespace glyph = soul::glyph;

glyph::Job Dot(const std::string& key, float r) {
    return {key, vec4(1.0f, 0.5f, 0.2f, 1.0f), [r](vec2 p) { return glyph::Circle(p, {0, 0}, r); }};
}

TEST(IconBakery, SpritesExistAtOnceAndGetTheSamePixelsAsABakeHereBySecondFrame) {
    const glyph::Job a = Dot("bakery test/a", 0.2f);
    const glyph::Job b = Dot("bakery test/b", 0.35f);
    IconBakery bakery({a, b});
    const Sprite* sa = SpriteLibrary::Get().Find(a.key);
    ASSERT_NE(sa, nullptr);
    EXPECT_NEAR(sa->size().x, 1.0f, 0.05f);
    const uint32_t before = sa->revision;

    bakery.OnPhase(FramePhase::Input);  // the first frame may go out without them
    bakery.OnPhase(FramePhase::Input);
    ASSERT_TRUE(bakery.finished());
    EXPECT_GT(sa->revision, before);  // textures upload again
    for (const glyph::Job& job : {a, b}) {
        Sprite here;
        glyph::Layout(here);
        glyph::Render(job, here);
        EXPECT_EQ(SpriteLibrary::Get().Find(job.key)->pixels.rgba, here.pixels.rgba) << job.key;
    }
}

TEST(IconBakery, AKeyAlreadyBakedIsLeftAsItIs) {
    glyph::Bake("bakery test/kept", vec4(1.0f), [](vec2 p) {
        return glyph::Circle(p, {0, 0}, 0.1f);
    });
    const Sprite* kept = SpriteLibrary::Get().Find("bakery test/kept");
    const std::vector<uint8_t> pixels = kept->pixels.rgba;
    const uint32_t revision = kept->revision;
    { IconBakery bakery({Dot("bakery test/kept", 0.4f)}); }  // finishes when it goes
    EXPECT_EQ(kept->pixels.rgba, pixels);
    EXPECT_EQ(kept->revision, revision);
}

}  // namespace
