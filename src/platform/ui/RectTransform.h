#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

/// A rectangle in screen pixels (origin bottom-left of the game picture).
struct UiRect {
    vec2 min{0.0f};
    vec2 max{0.0f};
    vec2 size() const { return max - min; }
    vec2 center() const { return (min + max) / 2.0f; }
    bool Contains(vec2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
};

/// Where a UI object sits: a rectangle anchored to its parent's, in canvas units
/// (the canvas's 1920x1080 reference pixels). The object's local scale scales it
/// about its pivot; rotation is not applied to UI.
class RectTransform : public Component {
  public:
    /// Corners of the anchor box, 0..1 of the parent's rectangle.
    vec2 anchorMin{0.5f};
    vec2 anchorMax{0.5f};
    /// 0..1 of this rectangle: the point anchoredPosition places.
    vec2 pivot{0.5f};
    /// From the anchor point (where the pivot falls in the anchor box), canvas units.
    vec2 anchoredPosition{0.0f};
    /// Size added to the anchor box's size, canvas units.
    vec2 sizeDelta{100.0f, 100.0f};

    /// A shorthand: stretch over the whole parent, with a margin in canvas units.
    void StretchToParent(float margin = 0.0f);
    /// This rectangle in screen pixels, now.
    UiRect GetScreenRect() const;
    /// Canvas units to screen pixels here (the canvas scale times the scales above).
    vec2 GetScreenScale() const;
};

/// How a UI node maps to the screen: screen = origin + scale * local, with the
/// local rectangle [localMin, localMax] in canvas units around the pivot.
struct UiFrame {
    vec2 origin{0.0f};
    vec2 scale{1.0f};
    vec2 localMin{0.0f};
    vec2 localMax{0.0f};

    UiRect screenRect() const {
        return UiRect{origin + scale * localMin, origin + scale * localMax};
    }
    /// The frame of a child placed by `rt` (null keeps this frame) with `localScale`.
    UiFrame Child(const RectTransform* rt, vec2 localScale) const;
};

}  // namespace platform
