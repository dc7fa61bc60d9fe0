#pragma once

#include <array>
#include <vector>

#include "economy/UniversalSidePanel.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradePanel.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

struct ShopItem;

/// The workshop between fights: three tabs of item buttons, the side panel, the souls
/// counter and the tab marks of affordable items. One per scene that has a shop.
class ShopManager : public platform::Component {
  public:
    static inline platform::Ref<ShopManager> instance;

    static constexpr const char* kFullyUpgraded = "FULLY UPGRADED";
    static constexpr const char* kEndlessScene = "Endless";
    /// A tab's cheapest price when it has no buttons at all.
    static constexpr int kNoButtonsPrice = 10000000;

    platform::Ref<platform::Text> soulstext;
    platform::Ref<platform::GameObject> activeItemPanel;
    platform::Ref<platform::GameObject> USP;
    platform::Ref<UniversalSidePanel> USP_script;
    std::vector<platform::Ref<UpgradeButton>> upgradeButtons;
    std::vector<platform::Ref<UpgradeButton>> weaponButtons;
    std::vector<platform::Ref<UpgradeButton>> passiveButtons;
    std::vector<platform::Ref<UpgradeButton>> collectibleButtons;
    platform::Ref<platform::GameObject> weaponIndic;
    platform::Ref<platform::GameObject> passiveIndic;
    platform::Ref<platform::GameObject> collectibleIndic;
    platform::Ref<platform::GameObject> passivePanel;
    platform::Ref<platform::GameObject> collectablePanel;
    std::vector<platform::Ref<UpgradePanel>> upgradePanels;
    /// Button backgrounds: not owned, partly upgraded, fully upgraded.
    std::array<const platform::Sprite*, 3> bg_bricks{};
    platform::Ref<platform::GameObject> sparks;
    platform::Ref<platform::GameObject> sparks2;
    int lowestW = 0;
    int lowestP = 0;
    int lowestC = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// A tab button: shows `Panel` in place of the tab on show.
    void switchPanel(platform::GameObject* Panel);
    void OpenSidePanel(const std::string& name, const std::string& title,
                       const std::string& description, const platform::Sprite* sprite, bool weapon);
    void UpdateSoulsText();
    void RedrawButtons();
    void SetAllIndicators();
    void RedrawPanels();
    void UpgradeEffects();
    /// The button into the endless scene.
    void LoadGame();

    /// One level of `item` for `price` souls, when they suffice. The purchase is written to
    /// disk at once, so a crash right after it loses neither the souls nor the level.
    bool Buy(ShopItem& item, int price);

  private:
    int ShowIndicator(const std::vector<platform::Ref<UpgradeButton>>& tab,
                      const platform::Ref<platform::GameObject>& indic, int souls);
};

}  // namespace soul
