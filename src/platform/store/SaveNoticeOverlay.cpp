#include "platform/store/SaveNoticeOverlay.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Fonts.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/SaveFileStore.h"

namespace platform {
namespace {

constexpr int kPixelSize = 18;
constexpr float kMargin = 10.0f;
constexpr float kPadding = 6.0f;
constexpr float kMaxWidth = 560.0f;
constexpr vec4 kCard{0.25f, 0.02f, 0.04f, 0.85f};
constexpr vec4 kInk{1.0f, 0.85f, 0.55f, 1.0f};

void AddRect(RenderFrame& frame, const Sprite* sprite, vec2 lo, vec2 hi, vec2 uvLo, vec2 uvHi,
             vec4 colour) {
    const vec2 corners[4] = {Screen::ScreenToOutput(lo), Screen::ScreenToOutput(vec2(hi.x, lo.y)),
                             Screen::ScreenToOutput(hi), Screen::ScreenToOutput(vec2(lo.x, hi.y))};
    const vec2 uvs[4] = {vec2(uvLo.x, uvHi.y), uvHi, vec2(uvHi.x, uvLo.y), uvLo};
    frame.AddQuad(sprite, BlendMode::Alpha, corners, uvs, colour);
}

}  // namespace

SaveNoticeOverlay::SaveNoticeOverlay(Renderer2D& renderer) : renderer_(renderer) {
    renderer_.AddOverlay(this);
}

SaveNoticeOverlay::~SaveNoticeOverlay() {
    renderer_.RemoveOverlay(this);
}

void SaveNoticeOverlay::Install(Engine& engine) {
    Renderer2D* renderer = engine.FindService<Renderer2D>();
    if (!renderer || engine.FindService<SaveNoticeOverlay>()) return;
    engine.AddService(std::make_unique<SaveNoticeOverlay>(*renderer));
}

std::string SaveNoticeOverlay::text() {
    const SaveFileStore* store = SaveFileStore::current();
    return store ? store->notice() : std::string();
}

void SaveNoticeOverlay::DrawOverlay(RenderFrame& frame) {
    const std::string notice = text();
    if (notice.empty()) return;
    static thread_local std::vector<GlyphQuad> glyphs;
    glyphs.clear();
    const float screenW = static_cast<float>(Screen::width());
    const float screenH = static_cast<float>(Screen::height());
    const float width = std::min(kMaxWidth, screenW - 2 * kMargin);
    Fonts::Layout(notice, kPixelSize, FontStyle::Normal, vec2(width, screenH - 2 * kMargin),
                  TextAnchor::UpperCenter, true, glyphs);
    if (glyphs.empty()) return;
    // Top centre, clear of the weapon slots and the health bar at the bottom.
    const vec2 offset((screenW - width) * 0.5f, kMargin);
    vec2 lo = glyphs.front().min, hi = glyphs.front().max;
    for (const GlyphQuad& g : glyphs) {
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
    }
    AddRect(frame, &SpriteFactory::White(), offset + lo - vec2(kPadding),
            offset + hi + vec2(kPadding), vec2(0.0f), vec2(1.0f), kCard);
    for (const GlyphQuad& g : glyphs) {
        AddRect(frame, g.atlas, offset + g.min, offset + g.max, g.uvMin, g.uvMax, kInk);
    }
}

}  // namespace platform
