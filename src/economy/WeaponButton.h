#pragma once

#include "economy/UpgradeButton.h"

namespace soul {

/// An item button for a weapon: the weapon's levels and prices.
class WeaponButton : public UpgradeButton {
  public:
    WeaponButton() { weapon = true; }
    void Draw() override;
};

}  // namespace soul
