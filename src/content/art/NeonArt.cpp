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
constexpr float kTubeInset = 0.12f;
/// How far a wall's glow reaches into the wall, and its strength there.
constexpr float kHaloReach = 1.4f;
constexpr float kHaloStrength = 0.55f;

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
    return BakeWall("glow", outward, 1.3f, kHaloReach, [](float y) {
        // A tube of light on the line, a wide halo into the wall and a softer one into the
        // arena. The tube sits just inside the arena, so a camera held at the wall still
        // shows all of it.
        const float d = std::fabs(y + kTubeInset);
        const float reach = y > 0 ? kHaloReach : 1.2f;
        const float tube = std::exp(-d * d / 0.012f);
        const float t = std::max(0.0f, 1.0f - d / reach);
        return std::min(1.0f, tube + kHaloStrength * t * t);
    });
}

const platform::Sprite& WallCore(vec2 outward) {
    return BakeWall("core", outward, 0.3f, 0.1f, [](float y) {
        const float d = std::fabs(y + kTubeInset);
        return std::exp(-d * d / 0.0025f);
    });
}

const platform::Sprite& CornerGlow(vec2 outward) {
    const vec2 lo = glm::min(vec2(0.0f), outward * kHaloReach);
    const vec2 hi = glm::max(vec2(0.0f), outward * kHaloReach);
    const std::string key = "art corner " + std::to_string(static_cast<int>(outward.x)) + "," +
                            std::to_string(static_cast<int>(outward.y));
    return platform::SpriteFactory::Bake(key, lo, hi, kWallPpu, [=](vec2 p) {
        if (p.x * outward.x < 0 || p.y * outward.y < 0) return vec4(0.0f);
        const float t = std::max(0.0f, 1.0f - glm::length(p) / kHaloReach);
        return vec4(1, 1, 1, kHaloStrength * t * t);
    });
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
