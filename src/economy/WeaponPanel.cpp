/*
 * Adapts the item panel to weapons by looking names up in the weapon map. NextText is asked for
 * only while a level remains.
 */
#include "economy/WeaponPanel.h"

#include "economy/ShopItem.h"
#include "economy/ShopManager.h"

namespace soul {

void WeaponPanel::DrawPanel() {
    const ShopItem item = ShopItem::Of(upgradeName, true);
    DrawCommon(item);
    if (upgradeRend) upgradeRend->sprite = upgradeSprite;
    if (nextText) nextText->text = item.FullyUpgraded() ? std::string() : item.NextText();
    if (ShopManager::instance) ShopManager::instance->SetAllIndicators();
}

void WeaponPanel::Upgrade() {
    BuyFor(true);
}

}  // namespace soul
