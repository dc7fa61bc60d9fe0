#include "economy/WeaponSlot.h"

namespace soul {

void WeaponSlot::OpenSelector() {
    if (WeaponSelector* selector = WeaponSelector::instance.get()) selector->selectedSlot = this;
    if (platform::GameObject* offer = weaponSelector.get()) offer->SetActive(true);
}

void WeaponSlot::Redraw() {
    if (!myInfo.myImage) return;
    if (platform::Image* img = image.get()) img->sprite = myInfo.myImage;
}

}  // namespace soul
