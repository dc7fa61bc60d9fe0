#pragma once

#include <string>

#include "economy/UpgradeButton.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace soul {

/// An item panel with its own buy button, drawn from the item of its linked button.
class UpgradePanel : public platform::Component {
  public:
    std::string upgradeName;
    /// The item's button; its `price` is what the buy button charges.
    platform::Ref<UpgradeButton> button;
    platform::Ref<platform::Image> upgradeRend;
    const platform::Sprite* upgradeSprite = nullptr;
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> descriptionText;
    platform::Ref<platform::Text> nextText;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::Transform> upgradeBar;
    std::string title;
    std::string description;

    void OnEnable() override;
    virtual void DrawPanel();
    /// The buy button: one level for the button's price, when the souls allow.
    virtual void Upgrade();

  protected:
    void DrawCommon(const ShopItem& item);
    void BuyFor(bool isWeapon);
};

}  // namespace soul
