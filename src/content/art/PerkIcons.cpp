#include "content/art/PerkIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "platform/render/SpriteFactory.h"

namespace soul {
namespace {

using platform::vec2;
using platform::vec3;
using platform::vec4;
using Sdf = std::function<float(vec2)>;

constexpr float kPi = 3.14159265f;
constexpr float kPpu = 128.0f;
constexpr float kStroke = 0.045f;

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
float Ring(vec2 p, vec2 c, float r, float w) { return std::fabs(Circle(p, c, r)) - w; }
float Box(vec2 p, vec2 c, vec2 half) {
    const vec2 d = glm::abs(p - c) - half;
    return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
float Segment(vec2 p, vec2 a, vec2 b, float w) {
    const vec2 pa = p - a, ba = b - a;
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - w;
}
float Union(std::initializer_list<float> ds) { return std::min(ds); }
vec2 Polar(float radius, float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {radius * std::sin(a), radius * std::cos(a)};
}
/// A star of `points` spikes between radii `inner` and `outer`, outlined.
float Star(vec2 p, int points, float inner, float outer, float w) {
    float d = 1e9f;
    for (int i = 0; i < points * 2; ++i) {
        const float r0 = i % 2 ? inner : outer, r1 = i % 2 ? outer : inner;
        d = std::min(d, Segment(p, Polar(r0, i * 180.0f / points), Polar(r1, (i + 1) * 180.0f / points), w));
    }
    return d;
}
float Hourglass(vec2 p) {
    return Union({Segment(p, {-0.22f, 0.3f}, {0.22f, 0.3f}, kStroke),
                  Segment(p, {-0.22f, -0.3f}, {0.22f, -0.3f}, kStroke),
                  Segment(p, {-0.18f, 0.3f}, {0.18f, -0.3f}, kStroke),
                  Segment(p, {0.18f, 0.3f}, {-0.18f, -0.3f}, kStroke),
                  Box(p, {0.0f, -0.22f}, {0.07f, 0.05f})});
}
float Arrow(vec2 p, vec2 from, vec2 to) {
    const vec2 dir = glm::normalize(to - from);
    const vec2 side(-dir.y, dir.x);
    return Union({Segment(p, from, to, kStroke), Segment(p, to, to - dir * 0.12f + side * 0.09f, kStroke),
                  Segment(p, to, to - dir * 0.12f - side * 0.09f, kStroke)});
}

struct Glyph {
    vec4 color;
    Sdf shape;
};

const std::unordered_map<std::string, Glyph>& Glyphs() {
    static const std::unordered_map<std::string, Glyph> glyphs = {
        {"ammo vamp", {{1.0f, 0.75f, 0.2f, 1}, [](vec2 p) {
             return Union({Box(p, {-0.05f, 0.0f}, {0.09f, 0.2f}), Circle(p, {-0.05f, 0.2f}, 0.09f),
                           Segment(p, {0.16f, 0.25f}, {0.22f, 0.05f}, kStroke),
                           Segment(p, {0.28f, 0.25f}, {0.22f, 0.05f}, kStroke)});
         }}},
        {"regenerator", {{0.3f, 1.0f, 0.45f, 1}, [](vec2 p) {
             return Union({Box(p, {0, 0}, {0.08f, 0.28f}), Box(p, {0, 0}, {0.28f, 0.08f})});
         }}},
        {"vampirism", {{1.0f, 0.15f, 0.3f, 1}, [](vec2 p) {
             const float drop = Circle(p, {0, -0.08f}, 0.2f);
             return Union({drop, Segment(p, {-0.13f, 0.0f}, {0.0f, 0.3f}, 0.06f),
                           Segment(p, {0.13f, 0.0f}, {0.0f, 0.3f}, 0.06f)});
         }}},
        {"glass cannon", {{0.6f, 0.9f, 1.0f, 1}, [](vec2 p) {
             return Union({Ring(p, {0, 0}, 0.3f, kStroke), Segment(p, {-0.05f, 0.3f}, {0.05f, 0.05f}, 0.025f),
                           Segment(p, {0.05f, 0.05f}, {-0.08f, -0.1f}, 0.025f),
                           Segment(p, {-0.08f, -0.1f}, {0.04f, -0.3f}, 0.025f)});
         }}},
        {"dare devil", {{1.0f, 0.35f, 0.1f, 1}, [](vec2 p) {
             return Union({Segment(p, {0.08f, 0.34f}, {-0.12f, 0.0f}, kStroke),
                           Segment(p, {-0.12f, 0.0f}, {0.12f, 0.0f}, kStroke),
                           Segment(p, {0.12f, 0.0f}, {-0.08f, -0.34f}, kStroke)});
         }}},
        {"growth", {{0.4f, 1.0f, 0.8f, 1}, [](vec2 p) {
             return Union({Arrow(p, {-0.05f, -0.05f}, {-0.3f, -0.3f}), Arrow(p, {0.05f, 0.05f}, {0.3f, 0.3f}),
                           Arrow(p, {-0.05f, 0.05f}, {-0.3f, 0.3f}), Arrow(p, {0.05f, -0.05f}, {0.3f, -0.3f})});
         }}},
        {"shrinkage", {{0.8f, 0.5f, 1.0f, 1}, [](vec2 p) {
             return Union({Arrow(p, {-0.32f, -0.32f}, {-0.08f, -0.08f}), Arrow(p, {0.32f, 0.32f}, {0.08f, 0.08f}),
                           Arrow(p, {-0.32f, 0.32f}, {-0.08f, 0.08f}), Arrow(p, {0.32f, -0.32f}, {0.08f, -0.08f})});
         }}},
        {"mace", {{0.85f, 0.85f, 0.9f, 1}, [](vec2 p) {
             return Union({Circle(p, {0, 0}, 0.15f), Star(p, 8, 0.15f, 0.33f, 0.03f)});
         }}},
        {"precision turret", {{0.3f, 0.8f, 1.0f, 1}, [](vec2 p) {
             return Union({Ring(p, {0, 0}, 0.24f, 0.03f), Circle(p, {0, 0}, 0.04f),
                           Segment(p, {0, 0.12f}, {0, 0.38f}, 0.03f), Segment(p, {0, -0.12f}, {0, -0.38f}, 0.03f),
                           Segment(p, {0.12f, 0}, {0.38f, 0}, 0.03f), Segment(p, {-0.12f, 0}, {-0.38f, 0}, 0.03f)});
         }}},
        {"spinning turret", {{1.0f, 0.9f, 0.3f, 1}, [](vec2 p) {
             float d = Circle(p, {0, 0}, 0.1f);
             for (int i = 0; i < 3; ++i) {
                 d = std::min(d, Segment(p, Polar(0.1f, i * 120.0f), Polar(0.32f, i * 120.0f + 40.0f), kStroke));
             }
             return d;
         }}},
        {"toxic", {{0.55f, 1.0f, 0.2f, 1}, [](vec2 p) {
             return Union({Circle(p, {-0.14f, -0.06f}, 0.14f), Circle(p, {0.14f, -0.06f}, 0.14f),
                           Circle(p, {0.0f, 0.12f}, 0.16f)});
         }}},
        {"time warrior", {{1.0f, 0.45f, 0.2f, 1}, [](vec2 p) {
             return Union({Hourglass(p), Segment(p, {-0.3f, -0.3f}, {0.3f, 0.3f}, 0.035f)});
         }}},
        {"time slave", {{0.45f, 0.55f, 1.0f, 1}, [](vec2 p) { return Hourglass(p); }}},
        {"volatile", {{1.0f, 0.55f, 0.15f, 1}, [](vec2 p) {
             return Union({Star(p, 6, 0.12f, 0.36f, kStroke), Circle(p, {0, 0}, 0.07f)});
         }}},
        {"escapist", {{0.9f, 0.9f, 1.0f, 1}, [](vec2 p) {
             return Union({Ring(p, {-0.15f, -0.1f}, 0.13f, 0.035f), Ring(p, {0.17f, 0.14f}, 0.13f, 0.035f),
                           Segment(p, {-0.06f, 0.2f}, {0.0f, 0.3f}, 0.02f),
                           Segment(p, {0.06f, -0.2f}, {0.0f, -0.3f}, 0.02f)});
         }}},
    };
    return glyphs;
}

/// A shape's pixels: a solid core with a soft neon halo around it.
vec4 Shade(float distance, vec4 color) {
    const float core = glm::clamp(0.5f - distance * kPpu, 0.0f, 1.0f);
    const float halo = std::exp(-std::max(distance, 0.0f) * 22.0f) * 0.55f;
    const float a = std::max(core, halo);
    const vec3 rgb = glm::mix(vec3(color), vec3(1.0f), core * 0.35f);
    return vec4(rgb, a);
}

}  // namespace

bool HasPerkGlyph(const std::string& perkName) { return Glyphs().contains(perkName); }

void BakePerkIcons(const std::vector<PerkManager::Perk>& perks) {
    static const Glyph fallback{{0.8f, 0.8f, 0.85f, 1}, [](vec2 p) {
                                    return Union({Ring(p, {0, 0}, 0.28f, kStroke), Circle(p, {0, 0}, 0.08f)});
                                }};
    for (const PerkManager::Perk& perk : perks) {
        if (perk.perkSprite.empty()) continue;
        auto it = Glyphs().find(perk.perkName);
        const Glyph& g = it != Glyphs().end() ? it->second : fallback;
        const Sdf shape = g.shape;
        const vec4 color = g.color;
        platform::SpriteFactory::Bake(perk.perkSprite, vec2(-0.5f), vec2(0.5f), kPpu,
                                      [shape, color](vec2 p) { return Shade(shape(p), color); });
    }
}

}  // namespace soul
