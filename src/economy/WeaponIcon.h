#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/render/Sprite.h"

namespace soul {

/// One owned weapon on the loadout screen; choosing it puts it in the slot being filled.
class WeaponIcon : public platform::Component {
  public:
    std::string weaponName;
    const platform::Sprite* myImage = nullptr;
    /// The icon sits in a slot (and is not offered).
    bool equipped = false;

    void AddWeapon();
};

}  // namespace soul
