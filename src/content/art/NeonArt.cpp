#include "content/art/NeonArt.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/SpriteFactory.h"

namespace soul::art {
namespace {

using platform::vec2;
using platform::vec3;
using platform::vec4;

constexpr float kWallPpu = 48.0f;
constexpr float kTilePpu = 24.0f;
/// How far inside the arena a wall's tube of light runs from the wall's line.
constexpr float kTubeInset = 0.12f;
/// How far a wall's glow reaches into the wall, and its strength there.
constexpr float kHaloReach = 1.4f;
constexpr float kHaloStrength = 0.55f;
constexpr float kHaloReachInside = 1.2f;
/// How far past a wall's line the bars and corners are baked, inside and outside.
constexpr float kGlowInside = 1.3f, kGlowOutside = kHaloReach;
constexpr float kCoreInside = 0.3f, kCoreOutside = 0.1f;

/// A tube of light at distance `d` from its centre line, a wide halo into the wall and a
/// softer one into the arena.
float GlowAt(float d, bool outside) {
    const float reach = outside ? kHaloReach : kHaloReachInside;
    const float tube = std::exp(-d * d / 0.012f);
    const float t = std::max(0.0f, 1.0f - d / reach);
    return std::min(1.0f, tube + kHaloStrength * t * t);
}

float CoreAt(float d) {
    return std::exp(-d * d / 0.0025f);
}

/// A small integer hash, so every tile is the same on every run and platform.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Unit(uint32_t h) {
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

/// Bakes a wall profile facing `outward` (a unit axis): `profile(y)` is sampled along it,
/// y > 0 toward the wall. Axis-aligned bakes need no rotated quads, which the software
/// renderer draws poorly when stretched.
const platform::Sprite& BakeWall(const std::string& name, vec2 outward, float inside, float outside,
                                 const std::function<float(float)>& profile) {
    const bool across = outward.y != 0.0f;
    const vec2 a = outward * -inside, b = outward * outside;
    const vec2 lo = across ? vec2(-0.5f, std::min(a.y, b.y)) : vec2(std::min(a.x, b.x), -0.5f);
    const vec2 hi = across ? vec2(0.5f, std::max(a.y, b.y)) : vec2(std::max(a.x, b.x), 0.5f);
    const std::string key = "art wall " + name + " " + std::to_string(static_cast<int>(outward.x)) +
                            "," + std::to_string(static_cast<int>(outward.y));
    return platform::SpriteFactory::Bake(key, lo, hi, kWallPpu, [=](vec2 p) {
        return vec4(1, 1, 1, profile(glm::dot(p, outward)));
    });
}

}  // namespace

const platform::Sprite& WallGlow(vec2 outward) {
    // The tube sits just inside the arena, so a camera held at the wall still shows all of it.
    return BakeWall("glow", outward, kGlowInside, kGlowOutside,
                    [](float y) { return GlowAt(std::fabs(y + kTubeInset), y > 0); });
}

const platform::Sprite& WallCore(vec2 outward) {
    return BakeWall("core", outward, kCoreInside, kCoreOutside,
                    [](float y) { return CoreAt(std::fabs(y + kTubeInset)); });
}

namespace {

/// All the light of the two walls' tubes about a corner, out to where the bars take over:
/// each tube runs to the crossing of the two and rounds off about its end there. The bars
/// stop at this square's inner edges, where its light is the bars' own, so they meet
/// without a seam. `at(d, outside)` is the profile at distance d from a tube.
const platform::Sprite& BakeCorner(const std::string& name, vec2 outward,
                                   const std::function<float(float, bool)>& at) {
    const vec2 a = outward * -kGlowInside, b = outward * kGlowOutside;
    const std::string key = "art corner " + name + " " +
                            std::to_string(static_cast<int>(outward.x)) + "," +
                            std::to_string(static_cast<int>(outward.y));
    return platform::SpriteFactory::Bake(
        key, glm::min(a, b), glm::max(a, b), kWallPpu, [=](vec2 p) {
            const vec2 q = p * outward;  // > 0: outside the side wall (x), the end wall (y)
            const vec2 t = q + vec2(kTubeInset);  // from the tubes' crossing
            // Distance to each tube, which ends at the crossing.
            const float toEnd = t.x > 0 ? glm::length(t) : std::fabs(t.y);
            const float toSide = t.y > 0 ? glm::length(t) : std::fabs(t.x);
            return vec4(1, 1, 1, std::min(1.0f, at(toEnd, q.y > 0) + at(toSide, q.x > 0)));
        });
}

}  // namespace

const platform::Sprite& CornerGlow(vec2 outward) {
    return BakeCorner("glow", outward, GlowAt);
}

const platform::Sprite& CornerCore(vec2 outward) {
    return BakeCorner("core", outward, [](float d, bool) { return CoreAt(d); });
}

float CornerInnerEdge(vec2 outward, int axis) {
    // The picture's edge toward the arena, from its pivot: whole pixels make the two sides
    // of a corner piece differ by a fraction of one, and a bar must end on its own side.
    const platform::Sprite& s = CornerGlow(outward);
    const float pivot = s.pivot[axis], size = s.size()[axis];
    return outward[axis] > 0 ? pivot * size : (1.0f - pivot) * size;
}

const platform::Sprite& StarTile(float size, uint32_t seed) {
    const int cells = std::max(1, static_cast<int>(std::lround(size)));
    const float cell = size / static_cast<float>(cells);
    const float half = size / 2;
    const std::string key = "art stars s" + std::to_string(cells) + " #" + std::to_string(seed);
    return platform::SpriteFactory::Bake(key, vec2(-half), vec2(half), kTilePpu, [=](vec2 p) {
        if (std::fabs(p.x) > half || std::fabs(p.y) > half) return vec4(0.0f);
        const vec2 q = (p + vec2(half)) / cell;
        const int cx = static_cast<int>(std::floor(q.x));
        const int cy = static_cast<int>(std::floor(q.y));
        vec4 out(0.0f);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // Cells wrap so the tile's edges meet their neighbours.
                const int wx = ((cx + dx) % cells + cells) % cells;
                const int wy = ((cy + dy) % cells + cells) % cells;
                const uint32_t h = Hash(seed * 7919u + static_cast<uint32_t>(wy * cells + wx));
                if (Unit(h) > 0.4f) continue;
                const vec2 at(static_cast<float>(cx + dx) + Unit(Hash(h + 1)),
                              static_cast<float>(cy + dy) + Unit(Hash(h + 2)));
                const float bright = 0.35f + 0.65f * Unit(Hash(h + 3));
                const float radius = (0.04f + 0.06f * bright) / cell;
                const float d = glm::length(q - at) / radius;
                if (d >= 1.0f) continue;
                const float a = bright * (1.0f - d) * (1.0f - d);
                const float hue = Unit(Hash(h + 4));
                const vec4 tint = hue < 0.2f   ? vec4(1.0f, 0.7f, 0.95f, 1)
                                  : hue < 0.4f ? vec4(0.7f, 0.95f, 1.0f, 1)
                                               : vec4(1.0f);
                out = glm::max(out, vec4(vec3(tint), a));
            }
        }
        return out;
    });
}

const platform::Sprite& GridTile(float size, float spacing) {
    const float half = size / 2;
    const std::string key = "art grid s" + std::to_string(size) + " d" + std::to_string(spacing);
    return platform::SpriteFactory::Bake(key, vec2(-half), vec2(half), kTilePpu, [=](vec2 p) {
        if (std::fabs(p.x) > half || std::fabs(p.y) > half) return vec4(0.0f);
        // Distance to the nearest line, lines at half a spacing off the tile's edges.
        const vec2 m = glm::abs(glm::mod(p + vec2(half), vec2(spacing)) - vec2(spacing / 2));
        const float d = std::min(m.x, m.y);
        const float line = std::exp(-d * d / 0.0016f);
        const float glow = 0.25f * std::exp(-d / 0.18f);
        return vec4(1, 1, 1, std::min(1.0f, line + glow));
    });
}

}  // namespace soul::art
