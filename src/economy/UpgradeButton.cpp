/*
 * Draws an item button from the live state and passes its details to the side panel when clicked.
 * The price stored while drawing is also what the tab marks compare and what UpgradePanel charges.
 */
#include "economy/UpgradeButton.h"

#include "economy/ShopItem.h"
#include "economy/ShopManager.h"
#include "state/StatsHolder.h"

namespace soul {

void UpgradeButton::Awake() {
    if (myRend) mySprite = myRend->sprite;
}

void UpgradeButton::Draw() {
    DrawFor(ShopItem::Of(upgradeName, false));
}

void UpgradeButton::DrawFor(const ShopItem& item) {
    const bool full = item.FullyUpgraded();
    price = full ? kFullyUpgradedPrice : item.NextPrice();
    if (affordableWarn)
        affordableWarn->SetActive(!full && StatsHolder::instance->soulsBanked >= price);
    // Level 0 takes brick 0, a level in between takes 1 and a finished item takes 2.
    const int brick = item.level() == 0 ? 0 : full ? 2 : 1;
    ShopManager* shop = ShopManager::instance.get();
    if (bg_Image && shop) bg_Image->sprite = shop->bg_bricks[brick];
}

void UpgradeButton::Clicked() {
    if (ShopManager* shop = ShopManager::instance.get())
        shop->OpenSidePanel(upgradeName, title, description, mySprite, weapon);
}

}  // namespace soul
