/*
 * Fires straight ahead from OnIdle whenever the nextShot timer has run out, while creeping the
 * ship forward; a tap turns and dashes.
 */
#include "ship/ShipStandardGun.h"

#include "ship/WeaponSupport.h"

namespace soul {

using namespace platform;

void ShipStandardGun::Start() {
    // The first shot waits one full rateOfFire.
    if (myStats) nextShot = Time::time + myStats->rateOfFire;
}

void ShipStandardGun::OnIdle() {
    if (myStats && Time::time > nextShot && myStats->rateOfFire < kNoAutoFire) {
        nextShot = Time::time + myStats->rateOfFire;
        Shoot(0.0f);
        WeaponSupport::Play("Laser");
        WeaponSupport::MuzzleFlash();
    }
    WeaponSupport::Creep(*this, 5.0f);
}

void ShipStandardGun::GoodClick(vec3 cursor) {
    rotateToMouse(cursor);
    SetVelocity(15.0f);
}

}  // namespace soul
