#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/core/Math.h"

namespace soul::glyph {

/// Signed distances in world units (negative inside), for icons one unit across.
using Sdf = std::function<float(platform::vec2)>;

constexpr float kStroke = 0.045f;

float Circle(platform::vec2 p, platform::vec2 c, float r);
float Ring(platform::vec2 p, platform::vec2 c, float r, float w);
float Box(platform::vec2 p, platform::vec2 c, platform::vec2 half);
float Segment(platform::vec2 p, platform::vec2 a, platform::vec2 b, float w);
float Union(std::initializer_list<float> ds);
/// A point `radius` from the centre, `degrees` clockwise from up.
platform::vec2 Polar(float radius, float degrees);
/// The outline of a star of `points` spikes between radii `inner` and `outer`.
float Star(platform::vec2 p, int points, float inner, float outer, float w);
float Arrow(platform::vec2 p, platform::vec2 from, platform::vec2 to);

/// Bakes `shape` as a neon icon one world unit across under `key`: a solid core in
/// `color` brightening toward white, with a soft halo.
void Bake(const std::string& key, platform::vec4 color, const Sdf& shape);

}  // namespace soul::glyph
