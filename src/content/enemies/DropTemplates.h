#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// What an enemy's death drops into the arena, from the object pools of the same names.
/// Until pickups land these only show the drop: they fly out, glow and go back.

/// A soul: a small gold ring.
const platform::Prefab& CoinsDrop();
/// A green cross.
const platform::Prefab& HealthDrop();
/// An orange cartridge.
const platform::Prefab& AmmoDrop();

}  // namespace soul
