#pragma once

#include "platform/render/Sprite.h"

namespace soul::shopart {

/// The item buttons' backgrounds: 0 not owned (a dim outline), 1 partly upgraded (a cyan
/// tube), 2 fully upgraded (a gold plate). Coloured; show them untinted.
const platform::Sprite& Brick(int which);
/// A soft-cornered frame of `size` canvas units with a dark glass inside and a bright rim,
/// white (tint it); baked for its size, so the rim and corners stay even when shown at it.
const platform::Sprite& Frame(platform::vec2 size);
/// The fill of a progress bar: a bright core fading to its edges, white (tint it).
const platform::Sprite& BarFill();
/// A round glow with a hot centre, white; a spark, a tab mark.
const platform::Sprite& Spark();
/// The workshop's back wall: a dark room with a floor grid and a glow behind the counter.
const platform::Sprite& BackWall();

}  // namespace soul::shopart
