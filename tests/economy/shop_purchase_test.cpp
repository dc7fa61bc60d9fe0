/*
 * Drives purchases in a ready-made shop scene that starts with a given number of souls. An item is
 * chosen, which fills the side panel, and the panel's Upgrade then tries to buy its next level.
 * The tests follow the outcome from the stored level and souls to the texts, progress bar, brick
 * pictures, sparks and tab marks. Tests that write souls or levels directly bypass the purchase,
 * so they must refresh or choose again before reading the display.
 */
#include <gtest/gtest.h>

#include "economy/ShopTestScene.h"

namespace {

using soul::ShopManager;
using soul::UpgradeButton;
using soul::test::ShopTestScene;

// The price is an inclusive limit: 100 souls buy a level costing 100 and leave 0, while 99 leave
// both level and souls as they were.
TEST(ShopPurchaseTest, SoulsExactlyThePriceBuyTheLevelAndOneShortBuysNothing) {
    struct Case {
        const char* item;
        int souls;
        int levelAfter;
        int soulsAfter;
        const char* soulsText;
    };
    // The standard weapon is already owned at level 1, so its purchase ends at level 2; laser and
    // armour start from 0.
    const Case cases[] = {
        {"laser", 100, 1, 0, "0 Souls Remaining"},    {"laser", 99, 0, 99, "99 Souls Remaining"},
        {"standard", 200, 2, 0, "0 Souls Remaining"}, {"armour", 100, 1, 0, "0 Souls Remaining"},
        {"armour", 99, 0, 99, "99 Souls Remaining"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " with " + std::to_string(c.souls));
        ShopTestScene t(c.souls);
        const int before = t.Level(c.item);
        // Opens the tab that holds the item first, because armour sits on a panel that is closed
        // at the start.
        t.shop->switchPanel(&t.Named(c.item).transform().parent()->gameObject());
        t.Choose(t.Named(c.item));
        t.panel->Upgrade();
        EXPECT_EQ(t.Level(c.item), c.levelAfter);
        EXPECT_EQ(t.stats->soulsBanked, c.soulsAfter);
        EXPECT_EQ(t.souls->text, c.soulsText);
        EXPECT_EQ(t.shop->sparks->activeSelf(), c.levelAfter > before);  // effects only on a buy
    }
}

// The progress bar shows level / 3, and level 3 is the last. Past it the item's price becomes a
// fixed large number in place of a table price.
TEST(ShopPurchaseTest, TheSidePanelShowsTheNextLevelThenFullyUpgradedAtLengthThree) {
    ShopTestScene t(1000);
    t.shop->switchPanel(t.shop->passivePanel.get());
    // Set without paying, so the full 1000 souls are still there and the purchase below leaves
    // 1000 - 300 = 700.
    t.stats->upgradeDict["armour"].level = 2;
    t.Choose(*t.armour);
    EXPECT_EQ(t.title->text, "Title of armour");
    EXPECT_EQ(t.price->text, "PRICE: 300");
    EXPECT_EQ(t.next->text, "armour next 300");
    EXPECT_FLOAT_EQ(t.bar->localScale().x, 2.0f / 3.0f);
    // bricks[1] marks an item that is owned but unfinished, bricks[2] a finished one, and
    // bricks[0] one not owned.
    EXPECT_EQ(t.armour->bg_Image->sprite, t.bricks[1]);
    EXPECT_EQ(t.armour->price, 300);

    t.panel->Upgrade();
    EXPECT_EQ(t.stats->upgradeDict["armour"].level, 3);
    EXPECT_EQ(t.stats->soulsBanked, 700);
    EXPECT_EQ(t.price->text, "FULLY UPGRADED");
    EXPECT_EQ(t.next->text, "");
    EXPECT_FLOAT_EQ(t.bar->localScale().x, 1.0f);
    EXPECT_EQ(t.armour->bg_Image->sprite, t.bricks[2]);
    EXPECT_EQ(t.armour->price, UpgradeButton::kFullyUpgradedPrice);
    EXPECT_FALSE(t.armour->affordableWarn->activeSelf());

    // Nothing is left to buy: the souls stay, and the tab counts the item as 100000.
    t.panel->Upgrade();
    EXPECT_EQ(t.stats->upgradeDict["armour"].level, 3);
    EXPECT_EQ(t.stats->soulsBanked, 700);
    EXPECT_EQ(t.shop->lowestP, 100000);
    EXPECT_FALSE(t.passiveIndic->activeSelf());
    t.stats->soulsBanked = 99999;
    // The souls were written directly, so the marks have to be recomputed by hand. At 99999 the
    // mark is off and at 100000 it is on, which shows that equality counts as affordable.
    t.shop->SetAllIndicators();
    EXPECT_FALSE(t.passiveIndic->activeSelf());
    t.stats->soulsBanked = 100000;
    t.shop->SetAllIndicators();
    EXPECT_TRUE(t.passiveIndic->activeSelf());
}

// Levels run from 0 to 3 and this weapon starts at 1, so two purchases finish it: 500 - 200 - 300
// = 0 souls.
TEST(ShopPurchaseTest, AWeaponWithFourLevelsIsFullyUpgradedAtLevelThree) {
    ShopTestScene t(500);
    t.Choose(*t.standard);
    EXPECT_EQ(t.price->text, "PRICE: 200");
    EXPECT_EQ(t.next->text, "standard level text 200");
    EXPECT_FLOAT_EQ(t.bar->localScale().x, 1.0f / 3.0f);
    t.panel->Upgrade();
    EXPECT_EQ(t.stats->weaponsDict["standard"].level, 2);
    EXPECT_EQ(t.standard->bg_Image->sprite, t.bricks[1]);
    // The item stays chosen after a purchase, so the same panel can buy the next level at once.
    t.panel->Upgrade();
    EXPECT_EQ(t.stats->weaponsDict["standard"].level, 3);
    EXPECT_EQ(t.stats->soulsBanked, 0);
    EXPECT_EQ(t.price->text, "FULLY UPGRADED");
    EXPECT_EQ(t.next->text, "");
    EXPECT_FLOAT_EQ(t.bar->localScale().x, 1.0f);
    EXPECT_EQ(t.standard->bg_Image->sprite, t.bricks[2]);
    EXPECT_EQ(t.standard->price, UpgradeButton::kFullyUpgradedPrice);
    EXPECT_EQ(t.laser->bg_Image->sprite, t.bricks[0]);  // not owned

    // With ample souls, the refusal can only come from the level limit and not from the price.
    t.stats->soulsBanked = 5000;
    t.panel->Upgrade();
    EXPECT_EQ(t.stats->weaponsDict["standard"].level, 3);
    EXPECT_EQ(t.stats->soulsBanked, 5000);
}

TEST(ShopPurchaseTest, TabMarksFollowTheCheapestItemAndHideAtOnceAfterTheLastAffordableBuy) {
    ShopTestScene t(150);
    // Weapons: laser 100, standard 200; passives: armour 100; collectables: magnet 50.
    EXPECT_TRUE(t.weaponIndic->activeSelf());
    EXPECT_TRUE(t.passiveIndic->activeSelf());
    EXPECT_TRUE(t.collectibleIndic->activeSelf());
    EXPECT_TRUE(t.laser->affordableWarn->activeSelf());
    EXPECT_FALSE(t.standard->affordableWarn->activeSelf());
    // The overall lowest price is the smallest of the three tabs' minimums: min(100, 100, 50) =
    // 50.
    EXPECT_EQ(t.stats->lowestPrice, 50);

    // After 150 - 100 = 50 souls, only the magnet at 50 is within reach, so the weapon and passive
    // marks must go out within the same call.
    t.Choose(*t.laser);
    t.panel->Upgrade();  // 50 souls left: laser's next is 200, standard's 200
    EXPECT_FALSE(t.weaponIndic->activeSelf());
    EXPECT_FALSE(t.passiveIndic->activeSelf());
    EXPECT_TRUE(t.collectibleIndic->activeSelf());
    EXPECT_FALSE(t.laser->affordableWarn->activeSelf());
    EXPECT_EQ(t.shop->lowestW, 200);
    EXPECT_EQ(t.shop->lowestP, 100);
    EXPECT_EQ(t.shop->lowestC, 50);
    EXPECT_EQ(t.stats->lowestPrice, 50);
}

// Successive purchases alternate between two spark objects, starting with the first.
TEST(ShopPurchaseTest, TabsSwitchAndPurchaseSparksTakeTurns) {
    ShopTestScene t(1000);
    EXPECT_FALSE(t.shop->passivePanel->activeSelf());
    EXPECT_FALSE(t.shop->collectablePanel->activeSelf());
    t.shop->switchPanel(t.shop->collectablePanel.get());
    EXPECT_FALSE(t.standard->gameObject().activeInHierarchy());
    EXPECT_TRUE(t.magnet->gameObject().activeInHierarchy());
    EXPECT_EQ(t.shop->activeItemPanel.get(), t.shop->collectablePanel.get());

    t.Choose(*t.magnet);
    t.panel->Upgrade();
    EXPECT_TRUE(t.shop->sparks->activeSelf());
    EXPECT_FALSE(t.shop->sparks2->activeSelf());
    t.panel->Upgrade();
    EXPECT_TRUE(t.shop->sparks2->activeSelf());
    EXPECT_EQ(t.stats->upgradeDict["magnet"].level, 2);
    // The magnet's two levels cost 130 together: 50 for the first and 80 for the second.
    EXPECT_EQ(t.stats->soulsBanked, 870);
}

}  // namespace
