#include "app/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CpuGraphicsDevice.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteFactory.h"

namespace soul {
namespace {

using namespace platform;

/// The icon spans this many world units, so the art keeps its in-game proportions.
constexpr float kSpan = 3.2f;

void Centred(RenderFrame& f, const Sprite& s, float size, vec4 color) {
    const float ppu = size / kSpan;
    const vec2 c(size / 2.0f);
    // A sprite's pivot sits at the icon's centre; y runs down in output pixels.
    const vec2 lo = -s.pivot * s.size() * ppu, hi = lo + s.size() * ppu;
    const vec2 corners[4] = {c + vec2(lo.x, -lo.y), c + vec2(hi.x, -lo.y), c + vec2(hi.x, -hi.y),
                             c + vec2(lo.x, -hi.y)};
    const vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    f.AddQuad(&s, BlendMode::Additive, corners, uvs, color);
}

}  // namespace

PixelBuffer DrawAppIcon(int size) {
    const float ppu = size / kSpan;
    RenderFrame f;
    f.clearColor = vec4(0.03f, 0.02f, 0.08f, 1.0f);
    Centred(f, SpriteFactory::Glow(1.5f, 2.5f, ppu), static_cast<float>(size),
            vec4(1.0f, 0.3f, 0.8f, 0.8f));
    Centred(f, SpriteFactory::Ring(1.35f, 0.08f, ppu), static_cast<float>(size),
            vec4(0.3f, 0.85f, 1.0f, 0.9f));
    Centred(f, SpriteFactory::Glow(1.45f, 6.0f, ppu), static_cast<float>(size),
            vec4(0.3f, 0.85f, 1.0f, 0.25f));
    // The ship's hull, as the game draws it, twice its size.
    const std::vector<vec2> hull = {{0, 1.1f}, {0.8f, -0.8f}, {0, -0.4f}, {-0.8f, -0.8f}};
    Centred(f, SpriteFactory::Stroke(hull, 0.18f, true, ppu), static_cast<float>(size),
            vec4(1.0f, 0.75f, 0.95f, 1.0f));
    CpuGraphicsDevice device(size, size);
    device.Draw(f);
    PixelBuffer image;
    device.ReadPixels(image);
    // Rounded corners: coverage of a rounded square, one pixel of soft edge.
    const float half = size / 2.0f, radius = size * 0.18f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const vec2 q = glm::abs(vec2(x + 0.5f, y + 0.5f) - vec2(half)) - vec2(half - radius);
            const float d = glm::length(glm::max(q, vec2(0.0f))) - radius;
            image.at(x, y)[3] = static_cast<uint8_t>(std::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f);
        }
    }
    return image;
}

}  // namespace soul
