#pragma once

#include "economy/WeaponSelector.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace soul {

class WeaponIcon;

/// One of the ship's weapon slots on the loadout screen; its button opens the offer of owned
/// weapons for it.
class WeaponSlot : public platform::Component {
  public:
    /// The offer of weapons (the selector's screen).
    platform::Ref<platform::GameObject> weaponSelector;
    WeaponSelector::SlotInfo myInfo;
    platform::Ref<platform::Image> image;
    platform::Ref<WeaponIcon> equippedWeapon;

    void OpenSelector();
    /// Shows the slot's picture when it has one.
    void Redraw();
};

}  // namespace soul
