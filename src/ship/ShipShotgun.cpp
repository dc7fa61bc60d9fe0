#include "ship/ShipShotgun.h"

#include "ship/WeaponSupport.h"

namespace soul {

void ShipShotgun::GoodClick(platform::vec3 cursor) {
    rotateToMouse(cursor);
    if (ammo <= 0 || !myStats) return;
    WeaponSupport::Shake(0.2f, 0.2f);
    --ammo;
    SetAmmoText();
    SetVelocity(30.0f);
    WeaponSupport::MuzzleFlash();
    WeaponSupport::Play("ShotGun");
    // The stats' spread is the pellet count; pellets sit 5 degrees apart.
    const float pellets = myStats->spread;
    for (int i = 0; static_cast<float>(i) < pellets; ++i)
        Shoot(-2.5f * pellets + 5.0f * static_cast<float>(i));
}

}  // namespace soul
