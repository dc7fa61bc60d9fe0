/*
 * Registers the scene's attachment templates and makes copies of them for weapons.
 */
#include "ship/AddOns.h"

namespace soul {

using namespace platform;

void AddOns::Awake() {
    instance = this;
}

void AddOns::OnDestroy() {
    // Clears the reference only if it is still this object's, so a later holder stays registered.
    if (instance.get() == this) instance.reset();
}

GameObject* AddOns::Attach(const Prefab* AddOns::*which, Component& weapon, float turn,
                           bool onShip) {
    const AddOns* holder = instance.get();
    // `which` names the template field, such as &AddOns::claymore, so one function serves all of
    // them.
    const Prefab* prefab = holder ? holder->*which : nullptr;
    if (!prefab) return nullptr;
    const Transform& at = weapon.transform();
    return &Instantiate(*prefab, at.position(), at.rotation() * QuatZ(turn),
                        onShip ? &weapon.transform() : nullptr);
}

}  // namespace soul
