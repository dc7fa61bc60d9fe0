#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace soul {

/// The shop's side panel: the chosen item's picture, texts, progress and its buy button.
class UniversalSidePanel : public platform::Component {
  public:
    platform::Ref<platform::Image> upgradeRend;
    const platform::Sprite* upgradeSprite = nullptr;
    platform::Ref<platform::Text> titleText;
    platform::Ref<platform::Text> descriptionText;
    platform::Ref<platform::Text> nextText;
    platform::Ref<platform::Text> priceText;
    /// Its horizontal scale is the item's progress.
    platform::Ref<platform::Transform> upgradeBar;
    std::string upgradeName;
    std::string title;
    std::string description;
    bool weapon = false;

    void WriteToPanel(const std::string& name, const std::string& tit, const std::string& descrip,
                      const platform::Sprite* sprite, bool weap);
    virtual void DrawPanel();
    /// The buy button: one level for its price, when the souls allow.
    void Upgrade();
};

}  // namespace soul
