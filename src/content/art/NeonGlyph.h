#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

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

/// One icon to bake: its sprite key, colour and outline.
struct Job {
    std::string key;
    platform::vec4 color{1.0f};
    Sdf shape;
};

/// Sets `s` up as an icon one world unit across (size, pivot, scale) with clear pixels.
void Layout(platform::Sprite& s);
/// Draws the icon into `s` (laid out by Layout): a solid core in the job's colour
/// brightening toward white, with a soft halo. Touches nothing but `s`, so any thread may.
void Render(const Job& job, platform::Sprite& s);

/// Bakes `shape` as a neon icon under `key` (see Render).
void Bake(const std::string& key, platform::vec4 color, const Sdf& shape);

}  // namespace soul::glyph
