#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace soul {

struct ShopItem;

/// One item button of the shop: shows the item's icon, its background brick by level and a
/// mark while the player can afford the next level; pressing it opens the side panel.
class UpgradeButton : public platform::Component {
  public:
    std::string title;
    /// Key into the upgrade map (the weapon map when `weapon`).
    std::string upgradeName;
    std::string description;
    /// The next price as last drawn; kFullyUpgradedPrice once nothing is left to buy.
    int price = 0;
    bool weapon = false;
    platform::Ref<platform::Image> bg_Image;
    platform::Ref<platform::Image> panelImage;
    platform::Ref<platform::GameObject> affordableWarn;
    /// The icon; its sprite is copied into `mySprite` at creation.
    platform::Ref<platform::Image> myRend;
    const platform::Sprite* mySprite = nullptr;

    /// What a fully upgraded item counts as for the tab indicators.
    static constexpr int kFullyUpgradedPrice = 100000;

    void Awake() override;
    virtual void Draw();
    /// The button's press: opens the side panel on this item.
    void Clicked();

  protected:
    void DrawFor(const ShopItem& item);
};

}  // namespace soul
