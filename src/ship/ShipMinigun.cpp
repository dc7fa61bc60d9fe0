/*
 * Turns a held touch into a stream of rounds. OnHold gathers real time in revUp until it passes
 * miscOne, then fires one round per rateOfFire of game time while ammo lasts. OnClickUp silences
 * both sounds and clears revUp and shooting, so the next hold has to spin up again.
 */
#include "ship/ShipMinigun.h"

#include "ship/WeaponSupport.h"

namespace soul {

using namespace platform;

void ShipMinigun::GoodClick(vec3 cursor) {
    rotateToMouse(cursor);
}

void ShipMinigun::OnHold(vec3 cursor) {
    if (!myStats) return;
    if (revUp > 0.1f && !shooting) WeaponSupport::PlayOnce("spin");
    revUp += Time::unscaledDeltaTime;
    rotateToMouse(cursor);
    if (ammo <= 0) {
        WeaponSupport::Stop("MiniGun");
        shooting = false;
        return;
    }
    if (revUp <= myStats->miscOne) return;
    // Runs once per burst, because shooting stays true until the release or an empty magazine
    // clears it.
    if (!shooting) {
        WeaponSupport::Play("MiniGun");
        WeaponSupport::CamSize(0.8f, WeaponSupport::kKeepZoomSpeed);
        shooting = true;
    }
    if (Time::time > nextShot) {
        nextShot = Time::time + myStats->rateOfFire;
        WeaponSupport::MuzzleFlash();
        WeaponSupport::Shake(0.1f, 0.3f);
        if (ammo != 0) {
            Shoot(Random::Range(-myStats->spread, myStats->spread));
            --ammo;
            SetAmmoText();
        }
    }
}

void ShipMinigun::OnClickUp(vec3 cursor) {
    // Running out of ammo also clears shooting, so letting go of an emptied gun dashes too.
    if (!shooting) {
        rotateToMouse(cursor);
        SetVelocity(30.0f);
    }
    WeaponSupport::Stop("MiniGun");
    WeaponSupport::Stop("spin");
    shooting = false;
    WeaponSupport::CamSize(1.0f, WeaponSupport::kKeepZoomSpeed);
    revUp = 0.0f;
}

void ShipMinigun::OnDisable() {
    WeaponSupport::Stop("MiniGun");
}

}  // namespace soul
