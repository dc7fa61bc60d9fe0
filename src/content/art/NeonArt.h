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
/// All the wall light about a corner (both walls' glows, the tubes rounded off where they
/// cross just inside the corner); the corner of the walls' lines on the pivot, the outside
/// toward `outward` (signs of each axis, e.g. (1, -1)). The bars end at its inner edges.
const platform::Sprite& CornerGlow(platform::vec2 outward);
/// The bright cores about a corner, laid out like CornerGlow.
const platform::Sprite& CornerCore(platform::vec2 outward);
/// How far into the arena the corner piece toward `outward` reaches from its corner
/// along `axis` (0 x, 1 y): where the bar along that axis must stop.
float CornerInnerEdge(platform::vec2 outward, int axis);
/// A square of `size` world units of scattered stars that tiles seamlessly; `seed` picks
/// the pattern. Stars carry a faint colour of their own; tint the layer to dim it.
const platform::Sprite& StarTile(float size, uint32_t seed);
/// A square of `size` world units of glowing grid lines every `spacing` units (lines run
/// through the middle of each cell row, so tiles meet without doubled lines).
const platform::Sprite& GridTile(float size, float spacing);

}  // namespace soul::art
