/*
 * Switches the flame's sound together with whichever of the three effects are set; Start calls
 * EndFlame so that the nozzle begins silent.
 */
#include "ship/FlameThrower.h"

#include "ship/WeaponSupport.h"

namespace soul {

void FlameThrower::Start() {
    EndFlame();
}

void FlameThrower::StartFlame() {
    WeaponSupport::Play("FlameThrower");
    for (auto* ps : {flame.get(), smoke.get(), collisions.get()})
        if (ps) ps->Play();
}

void FlameThrower::EndFlame() {
    WeaponSupport::Stop("FlameThrower");
    for (auto* ps : {flame.get(), smoke.get(), collisions.get()})
        if (ps) ps->Stop();
}

}  // namespace soul
