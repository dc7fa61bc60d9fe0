/*
 * Measures and draws a label at the pixel size it has on screen. Measuring and drawing both round
 * the scaled font size to whole pixels, at least 1, but measuring takes the canvas scale alone
 * while drawing takes the vertical scale of the frame it is given. Each glyph laid out becomes one
 * quad from its atlas.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

float CanvasScale(const Component& c) {
    const Canvas* canvas = c.gameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

vec2 Text::preferredSize() const {
    const float scale = CanvasScale(*this);
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // Font size 32 at scale 1.5 is measured at 48 pixels; a width of 300 pixels then returns as
    // 200 units.
    return Fonts::Measure(text, px, fontStyle) / scale;
}

void Text::Populate(RenderFrame& frame, const UiFrame& where) const {
    if (text.empty() || color.a <= 0.0f) return;
    const UiRect r = where.screenRect();
    // Glyphs are rasterised at the pixel size they show at, so they stay sharp.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * where.scale.y)));
    static thread_local std::vector<GlyphQuad> glyphs;
    // Clearing keeps the capacity, so labels drawn on the same thread reuse one buffer.
    glyphs.clear();
    Fonts::Layout(text, px, fontStyle, r.size(), alignment, wrap, glyphs);
    for (const GlyphQuad& g : glyphs) {
        const vec2 lo = r.min + g.min, hi = r.min + g.max;
        const vec2 corners[4] = {
            Screen::ScreenToOutput(lo), Screen::ScreenToOutput(vec2(hi.x, lo.y)),
            Screen::ScreenToOutput(hi), Screen::ScreenToOutput(vec2(lo.x, hi.y))};
        // Same order as the corners, counter-clockwise from the bottom left. Texture v runs down,
        // so the bottom corners take uvMax.y.
        const vec2 uvs[4] = {vec2(g.uvMin.x, g.uvMax.y), g.uvMax, vec2(g.uvMax.x, g.uvMin.y),
                             g.uvMin};
        frame.AddQuad(g.atlas, BlendMode::Alpha, corners, uvs, color);
    }
}

}  // namespace platform
