/*
 * Draws the HUD's pictures in code: a function gives the colour or the signed distance at a point,
 * and SpriteFactory bakes it at kPpu pixels per unit. ButtonRing works out colour and alpha itself
 * with Smooth, the pause bars and the frame supply a distance that is negative inside the shape,
 * and the arrow is a plain polygon.
 */
#include "content/hud/HudArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/SpriteFactory.h"

namespace soul::hudart {

using namespace platform;

namespace {

constexpr float kStroke = 0.07f;
constexpr float kGlow = 0.12f;
constexpr vec4 kDisc{0.02f, 0.01f, 0.07f, 0.7f};

// Gives 1 inside, 0 outside and 0.5 exactly on the edge. The ramp is 1/160 unit wide, so d = edge
// - 1/320 already gives full cover.
float Smooth(float edge, float d) {
    // About one pixel of anti-aliasing at kPpu.
    return std::clamp(0.5f - (d - edge) * kPpu, 0.0f, 1.0f);
}

std::string Key(const char* what, float a, vec4 c) {
    return std::string("hud ") + what + " " + std::to_string(a) + " " + std::to_string(c.r) + "," +
           std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace

const Sprite& ButtonRing(float radius, vec4 color) {
    const float reach = radius + kStroke + kGlow;
    return SpriteFactory::Bake(
        Key("ring", radius, color), vec2(-reach), vec2(reach), kPpu, [=](vec2 p) {
            const float r = glm::length(p);
            // Negative within the stroke: for radius 0.6 that is r from 0.565 to 0.635. The glow
            // falls to zero 0.12 further out, at 0.755, and the picture reaches 0.79, so its
            // border cuts nothing off.
            const float band = std::fabs(r - radius) - kStroke / 2;
            const float ring = Smooth(0.0f, band);
            const float glow = 0.35f * std::max(0.0f, 1.0f - std::max(band, 0.0f) / kGlow);
            const float disc = Smooth(radius, r) * kDisc.a;
            // The ring over its glow over the dark disc.
            const float a = std::max({ring, glow * (1.0f - ring), disc});
            const vec3 rgb = glm::mix(vec3(kDisc), glm::mix(vec3(color), vec3(1.0f), 0.3f * ring),
                                      std::max(ring, glow));
            return vec4(rgb, a * color.a);
        });
}

const Sprite& Arrow(float size, bool right) {
    // The sign mirrors the arrow about x = 0; for size 0.5 the tip lies 0.225 from the origin and
    // the base 0.15 on the other side.
    const float s = right ? 1.0f : -1.0f;
    return SpriteFactory::Polygon(
        {vec2(s * size * 0.45f, 0.0f), vec2(-s * size * 0.3f, size * 0.45f),
         vec2(-s * size * 0.3f, -size * 0.45f)},
        kPpu);
}

const Sprite& PauseBars(float size) {
    const float w = size * 0.22f, gap = size * 0.18f;
    return SpriteFactory::BakeDistance(
        "hud pause " + std::to_string(size), vec2(-size), vec2(size), kPpu, [=](vec2 p) {
            // Folding x and y by absolute value lets one box stand for both bars. For size 1 a bar
            // covers |x| from 0.18 to 0.4, leaving 0.36 between the two.
            const vec2 q(std::fabs(std::fabs(p.x) - (gap + w / 2)), std::fabs(p.y));
            const vec2 d = q - vec2(w / 2, size / 2);
            return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
        });
}

const Sprite& Frame(vec2 size, float width) {
    const vec2 half = size / 2.0f;
    return SpriteFactory::BakeDistance("hud frame " + std::to_string(size.x) + "x" +
                                           std::to_string(size.y) + " " + std::to_string(width),
                                       -half, half, kPpu, [=](vec2 p) {
                                           // The stroke runs just inside the picture's edge, so the
                                           // frame fills its rectangle.
                                           const vec2 inner = half - vec2(width / 2 + 1.5f / kPpu);
                                           // The corner radius depends on the height alone, so the
                                           // shape expects a frame at least as wide as it is tall.
                                           const float round = inner.y * 0.7f;
                                           const vec2 d = glm::abs(p) - (inner - vec2(round));
                                           const float box = glm::length(glm::max(d, vec2(0.0f))) +
                                                             std::min(std::max(d.x, d.y), 0.0f) -
                                                             round;
                                           return std::fabs(box) - width / 2;
                                       });
}

}  // namespace soul::hudart
