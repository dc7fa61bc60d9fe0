/*
 * Turns a UI rectangle into textured geometry for the frame: one quad for a whole or
 * straight-filled picture, a triangle fan for a radial one. Both paths work in 0..1 coordinates
 * over the rectangle, and two small lambdas turn each into an output position and a texture
 * coordinate, so a partial fill crops the picture and does not squeeze it. A fully transparent
 * colour or an empty fill adds nothing.
 */
#include "platform/ui/Image.h"

#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"

namespace platform {
namespace {

constexpr int kRadialSegments = 48;

}  // namespace

void Image::Populate(RenderFrame& frame, const UiFrame& where) const {
    if (color.a <= 0.0f) return;
    const Sprite* tex = sprite ? sprite : &SpriteFactory::White();
    const UiRect r = where.screenRect();
    float amount = type == Type::Filled ? glm::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0.0f) return;
    // (u, v) over the rectangle with v up; texture v runs down.
    auto point = [&](vec2 t) { return Screen::ScreenToOutput(glm::mix(r.min, r.max, t)); };
    auto uv = [](vec2 t) { return vec2(t.x, 1.0f - t.y); };

    if (type == Type::Simple || fillMethod != FillMethod::Radial360) {
        vec2 hi(1.0f);
        if (type == Type::Filled && fillMethod == FillMethod::Horizontal) hi.x = amount;
        if (type == Type::Filled && fillMethod == FillMethod::Vertical) hi.y = amount;
        const vec2 t[4] = {vec2(0, 0), vec2(hi.x, 0), hi, vec2(0, hi.y)};
        vec2 corners[4], uvs[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = point(t[i]);
            uvs[i] = uv(t[i]);
        }
        frame.AddQuad(tex, BlendMode::Alpha, corners, uvs, color);
        return;
    }

    // Radial: a fan from the centre, clockwise from twelve o'clock, clipped to the box.
    std::vector<Vertex> verts;
    std::vector<int> idx;
    verts.push_back(RenderFrame::MakeVertex(point(vec2(0.5f)), color, uv(vec2(0.5f))));
    // A quarter fill takes ceil(48 * 0.25) = 12 steps of 7.5 degrees, so the steps stay about as
    // fine at any amount.
    const int steps = std::max(1, static_cast<int>(std::ceil(kRadialSegments * amount)));
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(90.0f - 360.0f * amount * i / steps);
        const vec2 d(std::cos(a), std::sin(a));
        // At 45 degrees both parts are about 0.707, so k is about 0.707 and t lands on the corner
        // (1, 1). The larger part of a unit vector is at least 0.707, so the division is never by
        // zero.
        const float k = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));  // to the box's edge
        const vec2 t = vec2(0.5f) + d * k;
        verts.push_back(RenderFrame::MakeVertex(point(t), color, uv(t)));
        // Vertex 0 is the centre and rim point i is vertex i + 1, so each triangle joins the
        // centre to the previous and the current rim point.
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    frame.AddMesh(tex, BlendMode::Alpha, verts.data(), verts.size(), idx.data(), idx.size());
}

}  // namespace platform
