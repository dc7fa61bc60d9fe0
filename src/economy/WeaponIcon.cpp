#include "economy/WeaponIcon.h"

#include "economy/WeaponSelector.h"

namespace soul {

void WeaponIcon::AddWeapon() {
    if (WeaponSelector* selector = WeaponSelector::instance.get()) selector->AddWeapon(*this);
}

}  // namespace soul
