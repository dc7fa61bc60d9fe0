#pragma once

#include <string>

#include "platform/core/GameObject.h"

namespace soul {

class BaseWeapon;

/// The weapon classes the ship can attach by the type name of a weapon table entry.
class WeaponClasses {
  public:
    using Factory = BaseWeapon& (*)(platform::GameObject&);

    /// Makes `type` creatable; a repeated registration replaces the factory.
    static void Register(const std::string& type, Factory factory);
    static bool Has(const std::string& type);
    /// Adds a component of class `type` to `on`; null when no such class is registered.
    static BaseWeapon* Create(const std::string& type, platform::GameObject& on);

    template <class T>
    static BaseWeapon& Make(platform::GameObject& on) {
        return on.AddComponent<T>();
    }
};

}  // namespace soul
