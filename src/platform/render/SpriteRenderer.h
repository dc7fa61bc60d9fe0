#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

/// Draws a sprite at its object's transform, tinted by `color`.
class SpriteRenderer : public Renderer {
  public:
    /// Owned by the SpriteLibrary; null draws nothing.
    const Sprite* sprite = nullptr;
    /// Multiplies the sprite's pixels, 0..1 per channel.
    vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    /// Adds light instead of covering (glow, sparks).
    bool additive = false;

    bool GetBounds(vec2& min, vec2& max) const override;
    void Emit(WorldDrawList& list) const override;

  private:
    void Corners(vec2 out[4]) const;
};

}  // namespace platform
