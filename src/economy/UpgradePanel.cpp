/*
 * Draws an item panel and buys through its linked button. DrawPanel and Upgrade are the points a
 * subclass replaces, while DrawCommon and BuyFor hold the shared work.
 */
#include "economy/UpgradePanel.h"

#include "economy/ShopItem.h"
#include "economy/ShopManager.h"

namespace soul {

void UpgradePanel::OnEnable() {
    DrawPanel();
}

void UpgradePanel::DrawPanel() {
    DrawCommon(ShopItem::Of(upgradeName, false));
    if (ShopManager::instance) ShopManager::instance->SetAllIndicators();
}

void UpgradePanel::Upgrade() {
    BuyFor(false);
}

void UpgradePanel::DrawCommon(const ShopItem& item) {
    if (titleText) titleText->text = title;
    if (descriptionText) descriptionText->text = description;
    if (upgradeBar) upgradeBar->SetLocalScale(platform::vec3(item.Progress(), 1, 1));
    if (priceText) {
        priceText->text = item.FullyUpgraded() ? ShopManager::kFullyUpgraded
                                               : "PRICE: " + std::to_string(item.NextPrice());
    }
}

// The flag must match the map that holds the name. The item points into the live state, so the
// DrawPanel call after the purchase, which reaches a subclass's version, shows the new level.
void UpgradePanel::BuyFor(bool isWeapon) {
    ShopManager* shop = ShopManager::instance.get();
    if (!shop || !button) return;
    ShopItem item = ShopItem::Of(upgradeName, isWeapon);
    // A button on a hidden tab is not redrawn; its price must be this level's, not an older one.
    button->Draw();
    if (!item.FullyUpgraded()) shop->Buy(item, button->price);
    DrawPanel();
    shop->SetAllIndicators();
    shop->RedrawButtons();
}

}  // namespace soul
