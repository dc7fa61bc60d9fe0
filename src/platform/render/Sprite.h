#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/PixelBuffer.h"

namespace platform {

/// A baked image with a pivot and a scale, so it has a size in world units.
/// Sprites live in the SpriteLibrary for the whole process; hold them by pointer.
struct Sprite {
    std::string key;
    PixelBuffer pixels;
    /// The point the sprite turns about, 0..1 from its bottom-left corner.
    vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 64.0f;
    /// Index in the library; window backends keep their textures by it.
    uint32_t id = 0;
    /// Grows when the pixels change after baking (glyph atlases); textures re-upload.
    uint32_t revision = 0;

    /// World units at scale 1.
    vec2 size() const { return vec2(pixels.width, pixels.height) / pixelsPerUnit; }
};

}  // namespace platform
