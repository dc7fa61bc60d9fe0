/*
 * Shows the item chosen in the shop and buys its next level. WriteToPanel stores the choice, and
 * DrawPanel looks the item up afresh by name on each draw, so the bar, price and text follow the
 * live state.
 */
#include "economy/UniversalSidePanel.h"

#include "economy/ShopItem.h"
#include "economy/ShopManager.h"

namespace soul {

void UniversalSidePanel::WriteToPanel(const std::string& name, const std::string& tit,
                                      const std::string& descrip, const platform::Sprite* sprite,
                                      bool weap) {
    upgradeName = name;
    title = tit;
    description = descrip;
    upgradeSprite = sprite;
    weapon = weap;
    DrawPanel();
}

void UniversalSidePanel::DrawPanel() {
    if (titleText) titleText->text = title;
    if (descriptionText) descriptionText->text = description;
    if (upgradeRend) upgradeRend->sprite = upgradeSprite;
    if (upgradeName.empty()) return;  // nothing chosen yet
    const ShopItem item = ShopItem::Of(upgradeName, weapon);
    if (upgradeBar) upgradeBar->SetLocalScale(platform::vec3(item.Progress(), 1, 1));
    // NextPrice and NextText may only be asked for while a level remains, so this result guards
    // both.
    const bool full = item.FullyUpgraded();
    if (priceText)
        priceText->text =
            full ? ShopManager::kFullyUpgraded : "PRICE: " + std::to_string(item.NextPrice());
    if (nextText) nextText->text = full ? std::string() : item.NextText();
    if (!weapon && ShopManager::instance) ShopManager::instance->SetAllIndicators();
}

void UniversalSidePanel::Upgrade() {
    ShopManager* shop = ShopManager::instance.get();
    if (upgradeName.empty() || !shop) return;
    ShopItem item = ShopItem::Of(upgradeName, weapon);
    // The price is read from the live item just before buying. The panel is redrawn whether or not
    // the purchase went through.
    if (!item.FullyUpgraded()) shop->Buy(item, item.NextPrice());
    DrawPanel();
    shop->SetAllIndicators();
}

}  // namespace soul
