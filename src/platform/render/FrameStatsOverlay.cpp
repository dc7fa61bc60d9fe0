/*
 * Draws a small text panel with timing figures and the live object count over the game picture.
 * Install creates it as an engine service; the constructor and destructor enter it into and take
 * it out of the renderer's overlay list, and the renderer calls DrawOverlay while building a
 * frame. Text is laid out in screen pixels with y up, and corners are converted to output pixels
 * before they enter the frame.
 */
#include "platform/render/FrameStatsOverlay.h"

#include <cstdio>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Fonts.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"

namespace platform {
namespace {

// Belongs to no instance, so Toggle can run before a panel is installed and the setting outlives
// any one panel.
bool g_shown = false;
constexpr int kPixelSize = 16;
constexpr float kMargin = 8.0f;
constexpr float kPadding = 4.0f;

}  // namespace

FrameStatsOverlay::FrameStatsOverlay(Engine& engine, Renderer2D& renderer)
    : engine_(engine), renderer_(renderer) {
    renderer_.AddOverlay(this);
}

FrameStatsOverlay::~FrameStatsOverlay() {
    // Uses the renderer reference, so the renderer must outlive this panel.
    renderer_.RemoveOverlay(this);
}

void FrameStatsOverlay::Install(Engine& engine) {
    Renderer2D* renderer = engine.FindService<Renderer2D>();
    if (!renderer || engine.FindService<FrameStatsOverlay>()) return;
    engine.AddService(std::make_unique<FrameStatsOverlay>(engine, *renderer));
}

void FrameStatsOverlay::Toggle() {
    g_shown = !g_shown;
}

bool FrameStatsOverlay::shown() {
    return g_shown;
}

void FrameStatsOverlay::DrawOverlay(RenderFrame& frame) {
    if (!g_shown) return;
    // The last frame's figures: this one's drawing is still under way.
    const FrameStats::Sample s = engine_.frameStats().last();
    char text[256];
    std::snprintf(text, sizeof text,
                  "frame %.2f ms\nphysics %.2f ms\ndraw %.2f ms\nlive objects %zu", s.frameMs,
                  s.physicsMs, s.drawMs, engine_.liveObjectCount());
    static thread_local std::vector<GlyphQuad> glyphs;
    glyphs.clear();
    const vec2 box(static_cast<float>(Screen::width()) - 2 * kMargin,
                   static_cast<float>(Screen::height()) - 2 * kMargin);
    Fonts::Layout(text, kPixelSize, FontStyle::Normal, box, TextAnchor::LowerLeft, false, glyphs);
    // The front() calls below need at least one glyph.
    if (glyphs.empty()) return;
    // Bottom left, clear of the health bar; a dark card keeps them readable over the arena.
    vec2 textLo = glyphs.front().min, textHi = glyphs.front().max;
    for (const GlyphQuad& g : glyphs) {
        textLo = glm::min(textLo, g.min);
        textHi = glm::max(textHi, g.max);
    }
    // Glyph positions count from the box's corner, so the margin is added back: text starting at x
    // = 0 puts the card's edge at 8 + 0 - 4 = 4 pixels.
    const vec2 cardLo = vec2(kMargin) + textLo - vec2(kPadding),
               cardHi = vec2(kMargin) + textHi + vec2(kPadding);
    const vec2 card[4] = {
        Screen::ScreenToOutput(cardLo), Screen::ScreenToOutput(vec2(cardHi.x, cardLo.y)),
        Screen::ScreenToOutput(cardHi), Screen::ScreenToOutput(vec2(cardLo.x, cardHi.y))};
    const vec2 cardUvs[4] = {vec2(0.0f, 1.0f), vec2(1.0f), vec2(1.0f, 0.0f), vec2(0.0f)};
    // Added before the glyphs, because the frame keeps quads in the order they arrive and the card
    // must lie beneath.
    frame.AddQuad(&SpriteFactory::White(), BlendMode::Alpha, card, cardUvs,
                  vec4(0.0f, 0.0f, 0.0f, 0.75f));
    const vec4 colour(0.6f, 1.0f, 0.6f, 1.0f);
    for (const GlyphQuad& g : glyphs) {
        const vec2 lo = vec2(kMargin) + g.min, hi = vec2(kMargin) + g.max;
        const vec2 corners[4] = {
            Screen::ScreenToOutput(lo), Screen::ScreenToOutput(vec2(hi.x, lo.y)),
            Screen::ScreenToOutput(hi), Screen::ScreenToOutput(vec2(lo.x, hi.y))};
        // v grows downwards in the atlas, so the bottom corners take uvMax.y.
        const vec2 uvs[4] = {vec2(g.uvMin.x, g.uvMax.y), g.uvMax, vec2(g.uvMax.x, g.uvMin.y),
                             g.uvMin};
        frame.AddQuad(g.atlas, BlendMode::Alpha, corners, uvs, colour);
    }
}

}  // namespace platform
