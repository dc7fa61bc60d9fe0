/*
 * Runs a hold-and-release weapon: the press shows the charge object, holding cocks it, and the
 * release detonates it and throws the ship. The strength comes from the shell's power at the
 * moment of release, so it must be read before the charge is hidden.
 */
#include "ship/Kamikaze.h"

#include "ship/AddOns.h"
#include "ship/KamikazeShell.h"
#include "ship/ShipMain.h"
#include "ship/WeaponSupport.h"

namespace soul {

using namespace platform;

void Kamikaze::Awake() {
    GameObject* charge = AddOns::Attach(&AddOns::kamikaze, *this, 0.0f, true);
    if (!charge) return;
    // In front of the ship, where the blast goes off.
    if (const ShipMain* s = ship(); s && s->spawnPoint)
        charge->transform().SetLocalPosition(s->spawnPoint->localPosition());
    kamikaze = charge;
    kamikazeScript = charge->GetComponentInChildren<KamikazeShell>(true);
    ShowCharge(false);
}

void Kamikaze::ShowCharge(bool on) {
    if (kamikaze) kamikaze->SetActive(on);
}

void Kamikaze::OnIdle() {
    if (!hold && ammo > 0) WeaponSupport::Creep(*this, 3.0f);
}

void Kamikaze::GoodClick(vec3 cursor) {
    rotateToMouse(cursor);
    SetVelocity(20.0f);
    hold = true;
    ShowCharge(true);
}

void Kamikaze::OnHold(vec3 cursor) {
    rotateToMouse(cursor);
    holdTimer += Time::deltaTime;
    // The flag limits this to one ammo text refresh per hold, although the timer goes on counting.
    if (holdTimer > kCockAfter && !cocked) {
        cocked = true;
        SetAmmoText();
    }
}

void Kamikaze::OnClickUp(vec3 /*cursor*/) {
    hold = false;
    holdTimer = 0.0f;
    if (cocked) {
        cocked = false;
        float power = 0.0f;
        if (kamikazeScript && myStats) {
            kamikazeScript->damageBase = myStats->damage;
            kamikazeScript->Explode();
            // Blast and launch use the same power: at 0.6 and a maxLaunchSpeed of 50 the ship
            // leaves at 30.
            power = kamikazeScript->power;
        }
        --ammo;
        SetAmmoText();
        SetVelocity(maxLaunchSpeed * power);
    }
    ShowCharge(false);
}

// Switching away in mid-hold drops the charge without a blast or ammo cost.
void Kamikaze::OnDisable() {
    cocked = hold = false;
    holdTimer = 0.0f;
    ShowCharge(false);
}

}  // namespace soul
