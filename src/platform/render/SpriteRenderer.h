#pragma once

#include "platform/anim/AnimatedTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

/// Draws a sprite at its object's transform, tinted by `color`.
/// Animation clips drive its "color" and "sprite" (a SpriteLibrary key).
class SpriteRenderer : public Renderer, public AnimatedTarget {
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

    bool SetAnimatedColor(std::string_view property, vec4 c) override;
    bool GetAnimatedColor(std::string_view property, vec4& out) const override;
    bool SetAnimatedSprite(std::string_view property, const std::string& spriteKey) override;

  private:
    void Corners(vec2 out[4]) const;
};

}  // namespace platform
