#include "ship/WeaponClasses.h"

#include <map>

#include "platform/core/Core.h"
#include "ship/BaseWeapon.h"

namespace soul {
namespace {

std::map<std::string, WeaponClasses::Factory>& Factories() {
    // Each weapon class of the roster adds itself here as it lands.
    static std::map<std::string, WeaponClasses::Factory> factories;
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
    auto it = Factories().find(type);
    return it == Factories().end() ? nullptr : &it->second(on);
}

}  // namespace soul
