#pragma once

#include "platform/core/Prefab.h"

namespace platform {
class Scene;
}

namespace soul {

/// The sniper's sight: a thin laser line far ahead of the ship (drawn along local -y, as the
/// sight is attached turned about).
const platform::Prefab& SniperSightTemplate();
/// The flame thrower's nozzle: fire, smoke and sparks from the muzzle.
const platform::Prefab& FlameNozzleTemplate();
/// The cocked grenade at the muzzle (drawn along local -y, attached turned about).
const platform::Prefab& GrenadeShellTemplate();
/// The claymore's blade, folded until its bool "out" is set.
const platform::Prefab& ClaymoreTemplate();
/// The kamikaze charge: an orb whose animation raises its power over a second.
const platform::Prefab& KamikazeChargeTemplate();

/// The scene's weapon attachments and the fuel gauge on the HUD.
void AddWeaponAddOns(platform::Scene& scene);

}  // namespace soul
