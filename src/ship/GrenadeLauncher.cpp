/*
 * GoodClick dashes and sets the hold mark, OnHold runs the timer that cocks the grenade, and
 * OnClickUp throws it. Release and OnDisable both clear the timer and the mark, since a leftover
 * timer would let the next short tap throw.
 */
#include "ship/GrenadeLauncher.h"

#include "ship/AddOns.h"
#include "ship/WeaponSupport.h"

namespace soul {

using namespace platform;

void GrenadeLauncher::Awake() {
    shell = AddOns::Attach(&AddOns::grenadeLauncher, *this, 180.0f, true);
    ShowShell(false);
}

void GrenadeLauncher::ShowShell(bool on) {
    if (shell) shell->SetActive(on);
}

void GrenadeLauncher::OnIdle() {
    if (ammo > 0 && !hold) WeaponSupport::Creep(*this, 5.0f);
}

void GrenadeLauncher::GoodClick(vec3 cursor) {
    rotateToMouse(cursor);
    SetVelocity(20.0f);
    hold = true;
}

void GrenadeLauncher::OnHold(vec3 cursor) {
    rotateToMouse(cursor);
    holdTimer += Time::deltaTime;
    if (holdTimer > kCockAfter && ammo > 0) ShowShell(true);
}

void GrenadeLauncher::OnClickUp(vec3 cursor) {
    // With ammo 1, a hold of 0.6 s throws and leaves 0; one of 0.3 s throws nothing and leaves
    // just the dash from GoodClick.
    if (holdTimer > kCockAfter && ammo > 0) {
        --ammo;
        SetAmmoText();
        rotateToMouse(cursor);
        WeaponSupport::Play("grenadeLauncher");
        WeaponSupport::FromMuzzle("grenade");
    }
    ShowShell(false);
    holdTimer = 0.0f;
    hold = false;
}

void GrenadeLauncher::OnDisable() {
    ShowShell(false);
    // Taken over mid-hold: no release will come, and the launcher must creep again.
    holdTimer = 0.0f;
    hold = false;
}

}  // namespace soul
