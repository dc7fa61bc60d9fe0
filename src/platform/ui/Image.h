#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

/// A sprite (or a plain colour) stretched over the rectangle, optionally filled
/// part way (health bars, cooldown dials).
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Null draws a plain rectangle of `color`.
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1 of the picture shown when Filled: from the left, the bottom, or clockwise from the top.
    float fillAmount = 1.0f;

    void Populate(RenderFrame& frame, const UiFrame& where) const override;
};

}  // namespace platform
