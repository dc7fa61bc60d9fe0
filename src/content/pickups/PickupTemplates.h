#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// The soul coin of the pool "coins": a glowing ring with a bright core, gold, violet or
/// white-hot by its tier.
const platform::Prefab& CoinPickup();
/// The ammunition pickup of the pool "ammo": three orange rounds in a glow.
const platform::Prefab& AmmoPickup();
/// The health pickup of the pool "health": a green cross in a ring.
const platform::Prefab& HealthPickup();
/// The effect pool "sparkle": a small star of sparks where a pickup is taken.
const platform::Prefab& SparkleEffect();

}  // namespace soul
