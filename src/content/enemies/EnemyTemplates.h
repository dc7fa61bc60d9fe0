#pragma once

#include <vector>

#include "platform/core/Prefab.h"

namespace soul {

// The roster's templates, each named after its enemy pool and type word.

/// A red-orange toothed saw blade that spins as it weaves in.
const platform::Prefab& SawTemplate();
/// A blue hexagon behind a bright shield arc (the "SHEILD" collider) that releases saws.
const platform::Prefab& SheilderTemplate();
/// A yellow walker with two muzzles; its "shoot" animation fires the volley.
const platform::Prefab& ShooterTemplate();
/// An icy four-pointed star that spins up, then dashes.
const platform::Prefab& ShurikenTemplate();
/// A small hot-pink bomb on legs that blinks, faster once it is about to blow.
const platform::Prefab& TickTemplate();
/// An amber spiked head on a chain of links around a bolt; a trap, not counted by waves.
const platform::Prefab& MaceTemplate();
/// A violet horned brute that trembles and glows as it winds up.
const platform::Prefab& ChargerTemplate();

/// A teal long-clawed diamond.
const platform::Prefab& StalkerTemplate();
/// A green round gripper with two small claws: the commonest enemy.
const platform::Prefab& RunnerTemplate();
/// An orange arrowhead with pincers that blinks while it creeps.
const platform::Prefab& ChaserTemplate();
/// A crimson spiked four-legged lunger.
const platform::Prefab& HunterTemplate();
/// A lime eight-legged spider of random size.
const platform::Prefab& CreeperTemplate();
/// A tiny cyan hexagon with pincers that splits in two.
const platform::Prefab& NanoBotTemplate();

/// The "mace" perk's object: the ship's own mace on a chain, swinging round the ship.
const platform::Prefab& MacePerkTemplate();

/// Every roster template, in the order the bestiary shows them.
const std::vector<const platform::Prefab*>& RosterTemplates();

}  // namespace soul
