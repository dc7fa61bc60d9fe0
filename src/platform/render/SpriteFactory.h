#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace platform {

/// Bakes the game's neon shapes into white sprites (tint them with the renderer's
/// colour), anti-aliased, cached by their parameters. Sizes are in world units;
/// `ppu` is pixels per world unit. Shapes are centred on their pivot unless noted.
class SpriteFactory {
  public:
    static constexpr float kDefaultPpu = 64.0f;

    static const Sprite& Circle(float radius, float ppu = kDefaultPpu);
    /// A ring whose stroke of `width` is centred on `radius`.
    static const Sprite& Ring(float radius, float width, float ppu = kDefaultPpu);
    /// A filled regular polygon; the first corner points up, turned by `rotation` degrees.
    static const Sprite& RegularPolygon(int sides, float radius, float rotation = 0.0f,
                                        float ppu = kDefaultPpu);
    /// The outline of a regular polygon with a stroke of `width`.
    static const Sprite& RegularPolygonOutline(int sides, float radius, float width,
                                               float rotation = 0.0f, float ppu = kDefaultPpu);
    /// A filled free polygon; the pivot is the points' origin.
    static const Sprite& Polygon(const std::vector<vec2>& points, float ppu = kDefaultPpu);
    static const Sprite& RoundedRect(vec2 size, float cornerRadius, float ppu = kDefaultPpu);
    /// A polyline with round joins of `width`; the pivot is the points' origin.
    static const Sprite& Stroke(const std::vector<vec2>& points, float width, bool closed,
                                float ppu = kDefaultPpu);
    /// A soft glow fading from the centre to `radius`; `falloff` > 1 is tighter.
    static const Sprite& Glow(float radius, float falloff = 2.0f, float ppu = kDefaultPpu);
    /// A small white square of one world unit: lines, plain UI images, camera clears.
    static const Sprite& White();

    /// The folder where large baked sprites are kept between runs of this very program file
    /// (made when first written); empty, the default, bakes everything each run.
    static void SetCacheFolder(std::string folder);

    /// Fills `pixels`, whose width and height are set, from the bytes of a cache file: only
    /// when they are a whole, undamaged file of `hash` at that size (false otherwise).
    static bool DecodeCached(std::string_view bytes, uint64_t hash, PixelBuffer& pixels);

    /// Bakes any shape: `color(p)` is sampled at each pixel centre, p in world units
    /// from the pivot; `extentMin`/`extentMax` bound the picture in the same units.
    static const Sprite& Bake(const std::string& key, vec2 extentMin, vec2 extentMax, float ppu,
                              const std::function<vec4(vec2)>& color);
    /// Bakes a white shape from a signed distance (world units, negative inside).
    static const Sprite& BakeDistance(const std::string& key, vec2 extentMin, vec2 extentMax,
                                      float ppu, const std::function<float(vec2)>& distance);
};

}  // namespace platform
