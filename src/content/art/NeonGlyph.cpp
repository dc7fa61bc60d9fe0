/*
 * Draws icons from signed distances: the shape functions give a point's distance to an outline,
 * Layout sizes a clear sprite, and Render turns the distance at each pixel's centre into colour
 * and alpha. Layout must come before Render, which writes to the full kSide square.
 */
#include "content/art/NeonGlyph.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteLibrary.h"

namespace soul::glyph {

using platform::vec2;
using platform::vec3;
using platform::vec4;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kPpu = 128.0f;
constexpr float kPadPixels = 2.0f;  // clear pixels about the picture, as baked sprites have
// Adding 0.999 before the cut rounds a part pixel up; here 128 + 4 is whole, so the side is 132.
constexpr int kSide = static_cast<int>(1.0f * kPpu + 2.0f * kPadPixels + 0.999f);

vec4 Shade(float distance, vec4 color) {
    // Alpha ramps over one pixel centred on the outline: 0.5 on it, 1 from half a pixel inside.
    const float core = glm::clamp(0.5f - distance * kPpu, 0.0f, 1.0f);
    const float halo = std::exp(-std::max(distance, 0.0f) * 22.0f) * 0.55f;
    const vec3 rgb = glm::mix(vec3(color), vec3(1.0f), core * 0.35f);
    return vec4(rgb, std::max(core, halo));
}

}  // namespace

float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}
float Ring(vec2 p, vec2 c, float r, float w) {
    return std::fabs(Circle(p, c, r)) - w;
}

float Box(vec2 p, vec2 c, vec2 half) {
    // Outside, the length of the positive parts is the distance; inside, those are zero and the
    // nearest side gives a negative one.
    const vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

float Segment(vec2 p, vec2 a, vec2 b, float w) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives round caps. `a` and `b` must differ, since their squared distance
    // is the divisor.
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - w;
}

float Union(std::initializer_list<float> ds) {
    return std::min(ds);
}

vec2 Polar(float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {radius * std::sin(a), radius * std::cos(a)};
}

float Star(vec2 p, int points, float inner, float outer, float w) {
    float d = 1e9f;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the radii, starting with a spike straight up; the last segment
        // closes the outline.
        const float r0 = i % 2 ? inner : outer, r1 = i % 2 ? outer : inner;
        d = std::min(
            d, Segment(p, Polar(r0, i * 180.0f / points), Polar(r1, (i + 1) * 180.0f / points), w));
    }
    return d;
}

float Arrow(vec2 p, vec2 from, vec2 to) {
    const vec2 dir = glm::normalize(to - from);
    const vec2 side(-dir.y, dir.x);
    return Union({Segment(p, from, to, kStroke),
                  Segment(p, to, to - dir * 0.12f + side * 0.09f, kStroke),
                  Segment(p, to, to - dir * 0.12f - side * 0.09f, kStroke)});
}

void Layout(platform::Sprite& s) {
    s.pixels = platform::PixelBuffer(kSide, kSide);
    s.pixelsPerUnit = kPpu;
    const float lo = -0.5f - kPadPixels / kPpu;
    // Places the pivot in the middle: 66 / 132 = 0.5.
    s.pivot = vec2(-lo * kPpu / kSide);
}

void Render(const Job& job, platform::Sprite& s) {
    // Must match the origin in Layout, or the drawing shifts off the pivot.
    const float lo = -0.5f - kPadPixels / kPpu;
    for (int y = 0; y < kSide; ++y) {
        // Row 0 is the top of the picture.
        const float py = lo + (static_cast<float>(kSide - y) - 0.5f) / kPpu;
        for (int x = 0; x < kSide; ++x) {
            const vec2 p(lo + (static_cast<float>(x) + 0.5f) / kPpu, py);
            s.pixels.Set(x, y, Shade(job.shape(p), job.color));
        }
    }
}

void Bake(const std::string& key, vec4 color, const Sdf& shape) {
    const Job job{key, color, shape};
    platform::SpriteLibrary::Get().GetOrBake(key, [&](platform::Sprite& s) {
        Layout(s);
        Render(job, s);
    });
}

}  // namespace soul::glyph
