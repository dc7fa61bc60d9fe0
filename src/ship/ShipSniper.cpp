#include "ship/ShipSniper.h"

#include "ship/AddOns.h"
#include "ship/WeaponSupport.h"

namespace soul {

using namespace platform;

void ShipSniper::Awake() {
    sights = AddOns::Attach(&AddOns::sniperSight, *this, 180.0f, true);
    ShowSights(false);
}

void ShipSniper::ShowSights(bool on) {
    if (sights) sights->SetActive(on);
}

void ShipSniper::GoodClick(vec3 cursor) {
    ShowSights(true);
    rotateToMouse(cursor);
}

void ShipSniper::OnHold(vec3 cursor) {
    rotateToMouse(cursor);
    aimtime += Time::unscaledDeltaTime;
    if (aimtime > kAimAfter && !aiming) {
        WeaponSupport::TimeOverride(kAimTimeScale, kAimPriority);
        aiming = true;
        WeaponSupport::SetRecharge(false);
    }
    // Out of fuel, the aim goes on at full speed.
    if (aiming && myStats && !WeaponSupport::UseFuel(myStats->miscOne))
        WeaponSupport::EndTimeOverride(kAimPriority);
}

void ShipSniper::OnClickUp(vec3 cursor) {
    ShowSights(false);
    rotateToMouse(cursor);
    WeaponSupport::EndTimeOverride(kAimPriority);
    WeaponSupport::SetRecharge(true);
    SetVelocity(20.0f);
    if (aiming && ammo > 0) {
        WeaponSupport::Shake(0.2f, 0.5f);
        WeaponSupport::FromMuzzle("rails");
        WeaponSupport::Play("sniper");
        WeaponSupport::MuzzleFlash();
        --ammo;
        SetAmmoText();
    }
    aimtime = 0.0f;
    aiming = false;
}

void ShipSniper::OnDisable() {
    ShowSights(false);
    WeaponSupport::EndTimeOverride(kAimPriority);
    // A stun in mid-aim must not leave the gauge drained for good, nor a half-made aim
    // that a later quick tap would fire.
    if (aiming) WeaponSupport::SetRecharge(true);
    aimtime = 0.0f;
    aiming = false;
}

}  // namespace soul
