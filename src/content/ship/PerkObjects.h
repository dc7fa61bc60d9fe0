#pragma once

#include "platform/core/Core.h"

namespace soul {

class PerkManager;

/// The "spinning turret" perk's object: a lime pod circling the ship, spraying fans.
const platform::Prefab& SpinningTurretTemplate();
/// The "precision turret" perk's object: a gold pod that swings toward the nearest enemy.
const platform::Prefab& AutoTurretTemplate();

/// Hands `registry` what its one-shot perks create: the mace, both turrets, the toxic cloud.
void AddOneShotTemplates(PerkManager& registry);
/// The purgatory's perk registry: the shipped perk list, in force, with the one-shot perks'
/// templates.
void AddPerkRegistry(platform::Scene& scene);

}  // namespace soul
