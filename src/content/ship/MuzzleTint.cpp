/*
 * Looks up a colour by the active weapon's name and writes it to the muzzle flash after each
 * frame's updates, doing nothing while the flash, ship or weapon is absent.
 */
#include "content/ship/MuzzleTint.h"

#include <map>
#include <string>

#include "ship/BaseWeapon.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

vec3 MuzzleTint::ColourOf(const std::string& weapon) {
    static const std::map<std::string, vec3> colours{
        {"standard", {0.8f, 1.0f, 1.0f}}, {"minigun", {1.0f, 0.85f, 0.4f}},
        {"shotgun", {1.0f, 0.6f, 0.3f}},  {"sniper", {1.0f, 0.3f, 0.4f}},
        {"warp", {0.7f, 0.5f, 1.0f}},     {"flamethrower", {1.0f, 0.5f, 0.15f}},
        {"grenade", {0.3f, 1.0f, 0.85f}}, {"claymore", {0.45f, 0.75f, 1.0f}},
        {"kamikaze", {1.0f, 0.9f, 0.7f}},
    };
    auto it = colours.find(weapon);
    return it == colours.end() ? vec3(0.8f, 1.0f, 1.0f) : it->second;
}

void MuzzleTint::LateUpdate() {
    const ShipMain* ship = ShipMain::instance.get();
    if (!flash || !ship || !ship->activeWeapon) return;
    const vec3 c = ColourOf(ship->activeWeapon->myName);
    // Only the colour is replaced; the alpha is carried over because the shot animation uses it to
    // show and hide the flash.
    flash->color = vec4(c, flash->color.a);
}

}  // namespace soul
