#include "platform/render/CpuGraphicsDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CpuScreenEffects.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"

namespace platform {
namespace {

/// Bilinear sample of a sprite at uv (0..1, v down), straight alpha.
vec4 Sample(const Sprite& s, vec2 uv) {
    const PixelBuffer& px = s.pixels;
    // Texel centres sit at half steps, hence the 0.5: with width 4, uv.x 0.5 gives 1.5, an even
    // mix of texels 1 and 2. The clamp repeats the border texel instead of reading outside.
    const float x = glm::clamp(uv.x * px.width - 0.5f, 0.0f, px.width - 1.0f);
    const float y = glm::clamp(uv.y * px.height - 0.5f, 0.0f, px.height - 1.0f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, px.width - 1), y1 = std::min(y0 + 1, px.height - 1);
    const float fx = x - x0, fy = y - y0;
    // Premultiplied while filtering, so transparent texels carry no colour into edges.
    auto pm = [&](int xx, int yy) {
        const vec4 c = px.Get(xx, yy);
        return vec4(vec3(c) * c.a, c.a);
    };
    const vec4 c =
        glm::mix(glm::mix(pm(x0, y0), pm(x1, y0), fx), glm::mix(pm(x0, y1), pm(x1, y1), fx), fy);
    // Undoes the premultiplying; a fully transparent result returns early because there is no
    // alpha to divide by.
    return c.a > 0.0f ? vec4(vec3(c) / c.a, c.a) : vec4(0.0f);
}

// Twice the signed area of a, b, p: zero on the line, with the sign telling the side. For (0,0),
// (4,0), (0,3) it is 12.
float Edge(vec2 a, vec2 b, vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

CpuGraphicsDevice::CpuGraphicsDevice(int width, int height)
    : width_(width), height_(height), color_(static_cast<size_t>(width) * height, vec3(0.0f)) {}

void CpuGraphicsDevice::Draw(const RenderFrame& frame) {
    std::fill(color_.begin(), color_.end(), vec3(frame.clearColor));
    for (const DrawBatch& b : frame.batches) {
        for (uint32_t i = 0; i + 2 < b.indexCount; i += 3) {
            const Vertex* v = &frame.vertices[b.firstVertex];
            const int* idx = &frame.indices[b.firstIndex + i];
            DrawTriangle(v[idx[0]], v[idx[1]], v[idx[2]], b.sprite, b.blend);
        }
    }
    // Over the game picture only: the letterbox bars stay black.
    const int x = std::clamp(Screen::offsetX(), 0, width_),
              y = std::clamp(Screen::offsetY(), 0, height_);
    CpuScreenEffects::Apply(frame.passes, color_, width_, x, y,
                            std::min(Screen::width(), width_ - x),
                            std::min(Screen::height(), height_ - y));
}

void CpuGraphicsDevice::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                                     const Sprite* sprite, BlendMode blend) {
    const vec2 pa(a.x, a.y), pb(b.x, b.y), pc(c.x, c.y);
    const float area = Edge(pa, pb, pc);
    // A triangle with almost no area covers nothing, and the weights below divide by `area`.
    if (std::fabs(area) < 1e-8f) return;
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    const int maxX =
        std::min(width_ - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    const int maxY =
        std::min(height_ - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
    // A pixel centre on an edge that two triangles share belongs to one of them only, or
    // the seam would be blended twice (a bright streak across every additive quad).
    const float turn = area > 0.0f ? 1.0f : -1.0f;
    // Once `turn` evens out the winding, neighbours run along their shared edge in opposite
    // directions, so one sees (0, 1) and owns it while the other sees (0, -1) and does not.
    auto owns = [turn](vec2 from, vec2 to) {
        const vec2 d = (to - from) * turn;
        return d.y > 0.0f || (d.y == 0.0f && d.x < 0.0f);
    };
    const bool own0 = owns(pb, pc), own1 = owns(pc, pa), own2 = owns(pa, pb);
    auto inside = [](float w, bool own) { return w > 0.0f || (w == 0.0f && own); };
    auto rgba = [](const Vertex& v) { return vec4(v.r, v.g, v.b, v.a) / 255.0f; };
    const vec4 ca = rgba(a), cb = rgba(b), cc = rgba(c);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const vec2 p(x + 0.5f, y + 0.5f);
            // Dividing by the signed area makes the weights positive inside for either winding,
            // and they add up to 1. `w0` belongs to `a`, the corner opposite the edge measured.
            const float w0 = Edge(pb, pc, p) / area;
            const float w1 = Edge(pc, pa, p) / area;
            const float w2 = Edge(pa, pb, p) / area;
            if (!inside(w0, own0) || !inside(w1, own1) || !inside(w2, own2)) continue;
            vec4 src = ca * w0 + cb * w1 + cc * w2;
            if (sprite) {
                const vec2 uv = vec2(a.u, a.v) * w0 + vec2(b.u, b.v) * w1 + vec2(c.u, c.v) * w2;
                src *= Sample(*sprite, uv);
            }
            vec3& dst = color_[static_cast<size_t>(y) * width_ + x];
            switch (blend) {
                case BlendMode::Alpha:
                    // With dst 0.2, src 1.0 and alpha 0.5 the result is 0.6.
                    dst = glm::mix(dst, vec3(src), src.a);
                    break;
                case BlendMode::Additive:
                    // Capped at 1 so that overlapping glows stay in range.
                    dst = glm::min(dst + vec3(src) * src.a, vec3(1.0f));
                    break;
                case BlendMode::Opaque:
                    dst = vec3(src);
                    break;
            }
        }
    }
}

bool CpuGraphicsDevice::ReadPixels(PixelBuffer& out) {
    // The whole output, letterbox bars and all: what a window would show.
    out = PixelBuffer(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.Set(x, y, vec4(color_[static_cast<size_t>(y) * width_ + x], 1.0f));
        }
    }
    return true;
}

}  // namespace platform
