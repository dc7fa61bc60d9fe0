#pragma once

#include <string>

#include "platform/render/Fonts.h"
#include "platform/ui/Graphic.h"

namespace platform {

/// A UI label in the system font.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    /// Canvas units (reference pixels).
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// Wrap at spaces to stay inside the rectangle's width.
    bool wrap = true;

    /// Width and height the text needs, in canvas units (measured headless too).
    vec2 preferredSize() const;

    void Populate(RenderFrame& frame, const UiFrame& where) const override;
};

}  // namespace platform
