/*
 * Bakes the item icons from the shipped assets and checks the picture behind every weapon and
 * upgrade in the designer tables. The assets path must be set before the bake and the table
 * lookup; after that the sprites are found by the key built from the entry's icon field.
 */
#include <gtest/gtest.h>
#include <set>

#include "content/art/ItemIcons.h"
#include "platform/core/Application.h"
#include "platform/render/SpriteLibrary.h"
#include "state/DesignerTables.h"
#include "state/StatsHolder.h"

namespace {

using namespace platform;
using soul::DesignerTables;
using soul::StatsHolder;

TEST(ItemIcons, EveryWeaponAndUpgradeHasItsOwnPicture) {
    Application::assetsPath = SOUL_SOURCE_ASSETS;
    soul::BakeItemIcons();
    const DesignerTables& t = DesignerTables::Shipped();
    std::vector<std::string> keys;
    for (const auto& w : t.weapons) keys.push_back(StatsHolder::WeaponIconKey(w.icon));
    for (const auto& u : t.upgrades) keys.push_back(StatsHolder::UpgradeIconKey(u.icon));
    std::set<std::vector<uint8_t>> distinct;
    for (const std::string& key : keys) {
        EXPECT_TRUE(soul::HasItemGlyph(key)) << key;
        const Sprite* s = SpriteLibrary::Get().Find(key);
        ASSERT_NE(s, nullptr) << key;
        int lit = 0;
        for (int y = 0; y < s->pixels.height; ++y) {
            for (int x = 0; x < s->pixels.width; ++x) lit += s->pixels.Get(x, y).a > 0.5f;
        }
        // More than a fiftieth of the picture must be lit: over 200 pixels of a 100 x 100 one.
        EXPECT_GT(lit, s->pixels.width * s->pixels.height / 50) << key << " is nearly empty";
        const uint8_t* px = s->pixels.at(0, 0);
        distinct.insert(std::vector<uint8_t>(px, px + s->pixels.width * s->pixels.height * 4));
    }
    // The set holds whole pictures, four bytes a pixel, so two entries with equal pixels or the
    // same key make it smaller than the key list.
    EXPECT_EQ(distinct.size(), keys.size());
}

}  // namespace
