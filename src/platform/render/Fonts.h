#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace platform {

enum class FontStyle { Normal, Bold };

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One glyph placed by Fonts::Layout: pixels in its box, y up from the box's bottom.
struct GlyphQuad {
    vec2 min, max;
    vec2 uvMin, uvMax;  // in the atlas, v down
    const Sprite* atlas;
};

/// The system font (found through fontconfig) rendered with SDL_ttf into glyph
/// atlases per pixel size. Works without a window, so text measures headless.
class Fonts {
  public:
    /// Finds and opens the system font; throws ContentError when none can be found.
    static void Init();
    static const std::string& fontPath(FontStyle style = FontStyle::Normal);

    /// Size in pixels of `text` at `pixelSize`; lines break at '\n', and at spaces
    /// to stay within `wrapWidth` pixels when it is positive.
    static vec2 Measure(const std::string& text, int pixelSize, FontStyle style = FontStyle::Normal,
                        float wrapWidth = 0.0f);
    /// Places the glyphs of `text` in a box of `boxSize` pixels, aligned by `anchor`.
    static void Layout(const std::string& text, int pixelSize, FontStyle style, vec2 boxSize,
                       TextAnchor anchor, bool wrap, std::vector<GlyphQuad>& out);
    static int lineHeight(int pixelSize, FontStyle style = FontStyle::Normal);
};

}  // namespace platform
