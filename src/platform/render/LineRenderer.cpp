/*
 * Turns a polyline into a strip of triangles with two vertices per point and mitred joints. Emit
 * and GetBounds both start from WorldPoints, which gives world positions and repeats the first one
 * to close a loop. Both also rely on kMaxMiter: Emit limits how far a joint reaches and GetBounds
 * pads by that limit, so the two must stay in step.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/WorldDrawList.h"

namespace platform {
namespace {

// Sharp corners would throw the mitre far away; cap it.
constexpr float kMaxMiter = 3.0f;

vec2 Perp(vec2 d) {
    return vec2(-d.y, d.x);
}

vec2 SafeNormalize(vec2 v) {
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : vec2(0.0f);
}

}  // namespace

std::vector<vec2> LineRenderer::WorldPoints() const {
    std::vector<vec2> pts;
    pts.reserve(positions.size() + 1);
    if (useWorldSpace) {
        for (vec3 p : positions) pts.emplace_back(p);
    } else {
        const glm::mat4 m = transform().localToWorldMatrix();
        for (vec3 p : positions) pts.emplace_back(m * glm::vec4(p, 1.0f));
    }
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}

bool LineRenderer::GetBounds(vec2& min, vec2& max) const {
    const auto pts = WorldPoints();
    if (pts.size() < 2) return false;
    min = vec2(1e30f);
    max = vec2(-1e30f);
    for (vec2 p : pts) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // A joint reaches at most kMaxMiter half-widths from its point: a width of 0.1 pads by 0.1 * 3
    // / 2 = 0.15.
    const float half = std::max(startWidth, endWidth) * kMaxMiter / 2;
    min -= vec2(half);
    max += vec2(half);
    return true;
}

void LineRenderer::Emit(WorldDrawList& list) const {
    const auto pts = WorldPoints();
    const size_t n = pts.size();
    if (n < 2) return;
    std::vector<float> along(n, 0.0f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    // Keeps the division by total valid when all points coincide.
    const float total = std::max(along.back(), 1e-6f);
    // Three looped positions give four points, the last equal to the first; two stay an open line.
    const bool closed = loop && n > 3;

    std::vector<Vertex> verts;
    verts.reserve(n * 2);
    std::vector<int> idx;
    idx.reserve((n - 1) * 6);
    const vec2 uv(0.5f);
    for (size_t i = 0; i < n; ++i) {
        // The mitre direction at each point averages the neighbouring segments.
        const bool first = i == 0, last = i + 1 == n;
        // A closed line takes the missing neighbour from its other end, so the seam is mitred
        // alike on both sides.
        vec2 in = first ? (closed ? pts[n - 1] - pts[n - 2] : vec2(0)) : pts[i] - pts[i - 1];
        vec2 out = last ? (closed ? pts[1] - pts[0] : vec2(0)) : pts[i + 1] - pts[i];
        in = SafeNormalize(in);
        out = SafeNormalize(out);
        // At an open end or a repeated point one direction is zero, and the other stands in for
        // it.
        if (in == vec2(0)) in = out;
        if (out == vec2(0)) out = in;
        const vec2 normal = Perp(in);
        vec2 miter = SafeNormalize(Perp(in + out));
        // The directions cancel where the line doubles straight back on itself.
        if (miter == vec2(0)) miter = normal;
        // Dividing by this cosine keeps the strip's width constant round a bend: at a right angle
        // it is 0.707, so the half-width is stretched by 1.41.
        const float cosHalf = std::max(glm::dot(miter, normal), 1.0f / kMaxMiter);
        const float t = along[i] / total;
        const float half = Lerp(startWidth, endWidth, t) / 2 / cosHalf;
        const vec4 c = glm::mix(startColor, endColor, t);
        verts.push_back(RenderFrame::MakeVertex(pts[i] + miter * half, c, uv));
        verts.push_back(RenderFrame::MakeVertex(pts[i] - miter * half, c, uv));
        if (!last) {
            // Point i owns vertices b and b + 1, the next point b + 2 and b + 3; two triangles
            // join them.
            const int b = static_cast<int>(i) * 2;
            for (int k : {0, 1, 3, 0, 3, 2}) idx.push_back(b + k);
        }
    }
    list.AddMesh(sortingLayerIndex(), sortingOrder, sequence(), &SpriteFactory::White(),
                 additive ? BlendMode::Additive : BlendMode::Alpha, verts.data(), verts.size(),
                 idx.data(), idx.size());
}

}  // namespace platform
