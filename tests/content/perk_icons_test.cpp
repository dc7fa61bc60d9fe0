/*
 * Bakes perk icons into the shared sprite library and judges them by their pixels. The perks of
 * the shipped list must have pictures that are neither nearly empty nor nearly solid and that
 * differ from one another, while a perk nobody has drawn must still end up with a visible sprite.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "content/art/PerkIcons.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/SpriteLibrary.h"

namespace {

using namespace platform;
using soul::PerkManager;

// Counts pixels more than half opaque, so faint glow and soft edges do not make an icon pass as
// visible.
int LitPixels(const Sprite& s) {
    int lit = 0;
    for (int y = 0; y < s.pixels.height; ++y) {
        for (int x = 0; x < s.pixels.width; ++x) lit += s.pixels.Get(x, y).a > 0.5f;
    }
    return lit;
}

TEST(PerkIcons, EveryShippedPerkHasItsOwnVisibleIcon) {
    const auto perks =
        PerkManager::LoadPerkList(std::string(SOUL_SOURCE_ASSETS) + "/data/perks.json");
    soul::BakePerkIcons(perks);
    std::set<std::vector<uint8_t>> distinct;
    for (const auto& p : perks) {
        EXPECT_TRUE(soul::HasPerkGlyph(p.perkName)) << p.perkName;
        const Sprite* s = SpriteLibrary::Get().Find(p.perkSprite);
        ASSERT_NE(s, nullptr) << p.perkName;
        EXPECT_NEAR(s->size().x, 1.0f, 0.05f);  // plus a few pixels of padding
        const int lit = LitPixels(*s);
        const int area = s->pixels.width * s->pixels.height;
        // With an area of 4000 pixels, the lit count has to lie between 100 and 2000, both ends
        // excluded.
        EXPECT_GT(lit, area / 40) << p.perkName << " is nearly empty";
        EXPECT_LT(lit, area / 2) << p.perkName << " is a blob, not a glyph";
        distinct.insert(std::vector<uint8_t>(s->pixels.at(0, 0), s->pixels.at(0, 0) + area * 4));
    }
    EXPECT_EQ(distinct.size(), perks.size());
}

TEST(PerkIcons, APerkWithoutADrawingStillGetsAnIcon) {
    PerkManager::Perk extra;
    // The name is invented and has no drawing, so this goes through the fallback; the sprite is
    // still stored under perkSprite, not under the name.
    extra.perkName = "brand new curse";
    extra.perkSprite = "perk/brand new curse";
    soul::BakePerkIcons({extra});
    const Sprite* s = SpriteLibrary::Get().Find(extra.perkSprite);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(LitPixels(*s), 100);
}

}  // namespace
