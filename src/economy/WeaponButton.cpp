/*
 * Draws the button from the weapon map instead of the upgrade map.
 */
#include "economy/WeaponButton.h"

#include "economy/ShopItem.h"

namespace soul {

void WeaponButton::Draw() {
    DrawFor(ShopItem::Of(upgradeName, true));
}

}  // namespace soul
