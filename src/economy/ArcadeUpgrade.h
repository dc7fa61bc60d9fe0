#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace soul {

/// One card of the card screen: a ship upgrade, a weapon (new or a level of a carried one)
/// or a curse, dealt by the roll and taken by its button.
class ArcadeUpgrade : public platform::Component {
  public:
    platform::Ref<platform::Image> upgradeImage;
    platform::Ref<platform::Text> upgradeName;
    platform::Ref<platform::Text> nextText;
    /// The screen's animation; the trigger a card sends ends the pause.
    platform::Ref<platform::Animator> menuAnim;
    std::string upgradeID;
    /// The item's level when the card was dealt.
    int level = 0;
    bool weapon = false;
    bool curse = false;

    void SetUpgrade(const std::string& ID, bool isWeapon);
    void SetCurse(const std::string& ID);
    /// Takes the card, then fires `trigger` on the screen's animation.
    void Upgrade(const std::string& trigger);
    /// New maxima take effect: health, fuel and the time shield.
    void UpdateStats();

  private:
    void TakeWeapon();
};

}  // namespace soul
