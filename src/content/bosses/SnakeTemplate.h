#pragma once

#include "platform/core/Prefab.h"

namespace soul {

/// The snake boss: a neon viper's head with eyes, fangs and a flicking tongue, which grows
/// its tail of segments when it first runs. The snake wave of the first chapter creates it.
const platform::Prefab& SnakeBoss();
/// One tail segment: a plate that shrinks down the tail, fins for the tail spin and a spine
/// under the skin.
const platform::Prefab& SnakeSegment();
/// The shot of the pool "spit": a glob of acid flying along its rotation.
const platform::Prefab& SnakeSpit();

/// Keeps the snake's own parts from colliding with each other, its spit and the walls.
void SeparateSnakeLayers();

}  // namespace soul
