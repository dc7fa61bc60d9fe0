#pragma once

#include <string>

#include "platform/core/Core.h"

namespace soul {

/// The HUD button template of one weapon: its ring (myGraphic, also its CircleGraphic), its
/// picture from the weapon table and a touch collider on the layer "hud".
const platform::Prefab& WeaponButtonTemplate(const std::string& weaponName);

/// Gives every weapon of the persistent state its HUD button template, once the state has
/// loaded its tables (before the HUD makes its buttons on its first frame).
class WeaponButtons : public platform::Component {
  public:
    void Awake() override;
};

/// Ring radius of a weapon button, in HUD units before the HUD's 0.8 scale.
constexpr float kWeaponButtonRadius = 0.6f;

}  // namespace soul
