#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// The template of the pool "growths": a glowing seam on the inside of a wall that swells,
/// bursts the enemy out at 0.8 s and closes by 1.0 s (its animation calls spawnEnemy, then
/// destroyThis). Local +y points into the arena.
const platform::Prefab& GrowthsSignal();

/// Seconds from the signal appearing to the enemy coming out.
inline constexpr float kSignalBurstTime = 0.8f;
inline constexpr float kSignalLength = 1.0f;

}  // namespace soul
