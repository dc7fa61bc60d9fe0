/*
 * Burns ammo, pushes the ship and emits flame puffs while the weapon is held, and passes the start
 * and end of the flame to the attached nozzle. Release, an empty tank and disabling all end the
 * flame.
 */
#include "ship/ShipFlameThrower.h"

#include "ship/AddOns.h"
#include "ship/FlameThrower.h"
#include "ship/WeaponSupport.h"

namespace soul {

using namespace platform;

void ShipFlameThrower::Awake() {
    if (GameObject* nozzle = AddOns::Attach(&AddOns::flameThrower, *this, 0.0f, true))
        thrower = nozzle->GetComponentInChildren<FlameThrower>(true);
}

void ShipFlameThrower::EndFlame() {
    if (thrower) thrower->EndFlame();
}

void ShipFlameThrower::GoodClick(vec3 cursor) {
    if (thrower) thrower->StartFlame();
    rotateToMouse(cursor);
}

void ShipFlameThrower::OnHold(vec3 cursor) {
    rotateToMouse(cursor);
    // With no ammo the hold still steers, but gives neither push nor puffs.
    if (ammo <= 0) {
        EndFlame();
        return;
    }
    ammoTimer += 10.0f * Time::deltaTime;
    // The timer drops its remainder: frames of 0.04 s add 0.4 each, so the third reaches 1.2,
    // spends one unit and restarts from 0.
    if (ammoTimer > 1.0f) {
        ammoTimer = 0.0f;
        --ammo;
        SetAmmoText();
    }
    SetVelocity(15.0f);
    counter += 10.0f * Time::deltaTime;
    if (counter > 1.0f) {
        counter = 0.0f;
        WeaponSupport::FromMuzzle("flame");
    }
}

void ShipFlameThrower::OnClickUp(vec3 cursor) {
    EndFlame();
    rotateToMouse(cursor);
}

void ShipFlameThrower::OnDisable() {
    EndFlame();
}

}  // namespace soul
