#pragma once

#include <cstdint>

#include "platform/render/Sprite.h"

namespace soul::art {

/// The glow profile of a wall, white (tint it): the inner line through the pivot, the wall
/// side toward `outward` (a unit axis). One unit long and even along the line, so it can be
/// stretched to any length.
const platform::Sprite& WallGlow(platform::vec2 outward);
/// The bright thin core of a wall on its inner line, laid out like WallGlow.
const platform::Sprite& WallCore(platform::vec2 outward);
/// The wall glow filling the square outside a corner, where the bars' glows end; the
/// corner on the pivot, the outside toward `outward` (signs of each axis, e.g. (1, -1)).
const platform::Sprite& CornerGlow(platform::vec2 outward);
/// A square of `size` world units of scattered stars that tiles seamlessly; `seed` picks
/// the pattern. Stars carry a faint colour of their own; tint the layer to dim it.
const platform::Sprite& StarTile(float size, uint32_t seed);
/// A square of `size` world units of glowing grid lines every `spacing` units (lines run
/// through the middle of each cell row, so tiles meet without doubled lines).
const platform::Sprite& GridTile(float size, float spacing);

}  // namespace soul::art
