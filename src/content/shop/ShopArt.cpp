#include "content/shop/ShopArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/SpriteFactory.h"

namespace soul::shopart {
namespace {

using platform::SpriteFactory;
using platform::vec2;
using platform::vec3;
using platform::vec4;

// Distance to a rounded box of half size `half`, negative inside.
float RoundedBox(vec2 p, vec2 half, float radius) {
    // The first term measures the distance outside the box and the second the depth inside it; one
    // of them is always 0.
    const vec2 q = glm::abs(p) - half + vec2(radius);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Eases from 0 at `edge0` to 1 at `edge1`. The edges may be given in falling order, which makes
// the result fall as x grows, but they must differ.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct BrickLook {
    vec3 rim;
    vec3 inside;
    float rimWidth;
    float glow;
};

vec4 BrickPixel(vec2 p, const BrickLook& look) {
    const float d = RoundedBox(p, vec2(0.46f), 0.07f);
    // The rim is centred one rim width inside the outline. At width 0.018 it is full within 0.009
    // of that line and gone at 0.017, so it ends just short of the outline.
    const float rim = 1.0f - Smooth(look.rimWidth * 0.5f, look.rimWidth * 0.5f + 0.008f,
                                    std::abs(d + look.rimWidth));
    const float halo = d > 0 ? look.glow * std::exp(-d * 40.0f) : 0.0f;
    const float inside = d < 0 ? 1.0f : 0.0f;
    // A faint diagonal sheen across the glass, so the plate reads as a surface.
    const float sheen = inside * 0.06f * Smooth(0.1f, 0.0f, std::abs(p.x + p.y - 0.35f));
    const vec3 c = look.inside * inside + look.rim * (rim + halo) + vec3(sheen);
    const float a = std::clamp(inside * 0.92f + rim + halo, 0.0f, 1.0f);
    return vec4(glm::min(c, vec3(1.0f)), a);
}

}  // namespace

const platform::Sprite& Brick(int which) {
    // Owned is a filled plate, not a lit rim: a glowing rim reads as the item picked.
    static const BrickLook looks[3] = {
        {{0.35f, 0.32f, 0.5f}, {0.04f, 0.03f, 0.08f}, 0.012f, 0.0f},
        {{0.25f, 0.55f, 0.62f}, {0.05f, 0.19f, 0.24f}, 0.012f, 0.0f},
        {{0.85f, 0.68f, 0.28f}, {0.2f, 0.13f, 0.04f}, 0.012f, 0.0f},
    };
    const BrickLook look = looks[std::clamp(which, 0, 2)];
    return SpriteFactory::Bake("shop/brick" + std::to_string(which), vec2(-0.5f), vec2(0.5f),
                               256.0f, [look](vec2 p) { return BrickPixel(p, look); });
}

const platform::Sprite& Frame(vec2 size) {
    // Half a pixel per canvas unit: sharp enough at 1080p, where the canvas is drawn 1:1.
    const vec2 half = size / 2.0f;
    // The size is part of the key, so frames of different whole sizes do not share a picture.
    const std::string key = "shop/frame" + std::to_string(static_cast<int>(size.x)) + "x" +
                            std::to_string(static_cast<int>(size.y));
    return SpriteFactory::Bake(key, -half, half, 0.5f, [half](vec2 p) {
        // The outline is inset by 4 units to leave room for the halo, which has dropped to about
        // 0.05 at the picture's edge.
        const float d = RoundedBox(p, half - vec2(4.0f), 14.0f);
        const float rim = 1.0f - Smooth(1.5f, 3.5f, std::abs(d));
        const float halo = d > 0 ? 0.5f * std::exp(-d * 0.6f) : 0.0f;
        const float inside = d < 0 ? 1.0f : 0.0f;
        const float a = std::clamp(std::max(rim + halo, inside), 0.0f, 1.0f);
        // The floor of 0.07 keeps the glass nearly black but not quite, so a tint still shows
        // faintly in it.
        const float shade = std::max(rim + halo, 0.07f);
        return vec4(vec3(std::min(shade, 1.0f)), a);
    });
}

const platform::Sprite& BarFill() {
    return SpriteFactory::Bake("shop/barfill", vec2(-0.5f), vec2(0.5f), 128.0f, [](vec2 p) {
        // 1 along the middle and 0 at the top and bottom. The alpha is already full a third of the
        // way in, so only the outer edge is soft.
        const float across = 1.0f - std::abs(p.y) * 2.0f;
        const float core = Smooth(0.0f, 0.6f, across);
        return vec4(vec3(0.6f + 0.4f * core), std::clamp(across * 3.0f, 0.0f, 1.0f));
    });
}

const platform::Sprite& Spark() {
    return SpriteFactory::Bake("shop/spark", vec2(-0.5f), vec2(0.5f), 64.0f, [](vec2 p) {
        // Scaled so that 1 is the middle of each side, where the alpha is down to about 0.002 and
        // leaves no visible square.
        const float r = glm::length(p) * 2.0f;
        const float a = std::clamp(std::exp(-r * r * 6.0f) + (r < 0.18f ? 1.0f : 0.0f), 0.0f, 1.0f);
        return vec4(1.0f, 1.0f, 1.0f, a);
    });
}

const platform::Sprite& BackWall() {
    // 16:9, one unit tall; the floor grid recedes toward a horizon a third of the way up.
    return SpriteFactory::Bake(
        "shop/backwall", vec2(-0.8889f, -0.5f), vec2(0.8889f, 0.5f), 540.0f, [](vec2 p) {
            vec3 c = vec3(0.02f, 0.012f, 0.05f);
            const float horizon = -0.17f;
            if (p.y < horizon) {
                // Floor lines: across at depths 1/n, and rails running to a vanishing point.
                const float depth = horizon - p.y;  // 0 at the horizon, 0.33 at the bottom
                const float pixel = 1.0f / 540.0f;
                // Lines fall where z is a whole number: z = 1 at depth 0.3, z = 2 at 0.15,
                // crowding toward the horizon.
                const float z = 0.3f / std::max(depth, 0.002f);
                // The slope of z times 1.8 pixels, which keeps the lines about equally thick on
                // screen at every depth.
                const float wz = 1.8f * pixel * 0.3f / (depth * depth + 1e-5f);
                // The distance to the nearest whole number is at most 0.5, hence the cap on the
                // width.
                const float lineZ = Smooth(std::min(wz, 0.5f), 0.0f, std::abs(z - std::round(z)));
                // Rail n lies at x = n * depth / 0.9, so all rails meet at x = 0 on the horizon.
                // Depth is above 0 in this branch, so the division holds.
                const float gx = p.x / depth * 0.9f;
                const float wx = 1.8f * pixel * 0.9f / depth;
                const float lineX = Smooth(std::min(wx, 0.5f), 0.0f, std::abs(gx - std::round(gx)));
                // Fades the grid out toward the horizon, where the lines run together.
                const float fade = Smooth(0.0f, 0.2f, depth);
                c += vec3(0.55f, 0.15f, 0.75f) * std::min(lineX + lineZ, 1.0f) * 0.4f * fade;
            }
            // The counter's glow behind the item racks and a thin horizon line.
            const float glow =
                std::exp(-glm::length((p - vec2(-0.25f, 0.05f)) * vec2(0.8f, 1.6f)) * 3.0f);
            c += vec3(0.05f, 0.16f, 0.24f) * glow;
            c += vec3(0.9f, 0.3f, 0.8f) * 0.5f * std::exp(-std::abs(p.y - horizon) * 300.0f);
            return vec4(glm::min(c, vec3(1.0f)), 1.0f);
        });
}

}  // namespace soul::shopart
