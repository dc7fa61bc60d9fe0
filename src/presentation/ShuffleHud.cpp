#include "presentation/ShuffleHud.h"

#include "ship/ShipMain.h"

namespace soul {

void ShuffleHud::OnEnable() {
    instance = this;
    // Switched on mid-game (the layout changed): the ship's picture of now.
    const ShipMain* ship = ShipMain::instance.get();
    if (ship && ship->mySR) SetHud(ship->mySR->sprite);
}

void ShuffleHud::OnDisable() {
    if (instance.get() == this) instance.reset();
}

void ShuffleHud::SetHud(const platform::Sprite* weaponSprite) {
    if (shuffle && weaponImage && weaponSprite) weaponImage->sprite = weaponSprite;
}

}  // namespace soul
