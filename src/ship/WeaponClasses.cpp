/*
 * Maps type names to factory functions, so that a weapon component can be attached from a string.
 * Register, Has and Create share the one map in Factories, which starts with the built-in classes
 * and takes more at run time.
 */
#include "ship/WeaponClasses.h"

#include <map>

#include "platform/core/Core.h"
#include "ship/BaseWeapon.h"
#include "ship/Claymore.h"
#include "ship/GrenadeLauncher.h"
#include "ship/Kamikaze.h"
#include "ship/ShipFlameThrower.h"
#include "ship/ShipMinigun.h"
#include "ship/ShipShotgun.h"
#include "ship/ShipSniper.h"
#include "ship/ShipStandardGun.h"
#include "ship/ShipWarpGun.h"

namespace soul {
namespace {

// The map is a function-local static, built on the first call, so it is ready even for a Register
// made during static initialisation.
std::map<std::string, WeaponClasses::Factory>& Factories() {
    // The type names of the weapon table.
    static std::map<std::string, WeaponClasses::Factory> factories{
        {"ShipStandardGun", &WeaponClasses::Make<ShipStandardGun>},
        {"ShipMinigun", &WeaponClasses::Make<ShipMinigun>},
        {"ShipShotgun", &WeaponClasses::Make<ShipShotgun>},
        {"ShipSniper", &WeaponClasses::Make<ShipSniper>},
        {"ShipWarpGun", &WeaponClasses::Make<ShipWarpGun>},
        {"ShipFlameThrower", &WeaponClasses::Make<ShipFlameThrower>},
        {"GrenadeLauncher", &WeaponClasses::Make<GrenadeLauncher>},
        {"Claymore", &WeaponClasses::Make<Claymore>},
        {"Kamikaze", &WeaponClasses::Make<Kamikaze>},
    };
    return factories;
}

}  // namespace

void WeaponClasses::Register(const std::string& type, Factory factory) {
    Factories()[type] = factory;
}

bool WeaponClasses::Has(const std::string& type) {
    return Factories().contains(type);
}

BaseWeapon* WeaponClasses::Create(const std::string& type, platform::GameObject& on) {
    // An unknown name must not go through operator[], which would insert a null factory that Has
    // would then report as present.
    auto it = Factories().find(type);
    return it == Factories().end() ? nullptr : &it->second(on);
}

}  // namespace soul
