/*
 * Places a sprite's rectangle in the world through its transform, then either measures it or adds
 * it to the draw list as one quad.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/WorldDrawList.h"

namespace platform {

void SpriteRenderer::Corners(vec2 out[4]) const {
    const vec2 size = sprite->size();
    // The pivot lands on the local origin: size 2 x 2 with pivot 0.5 runs from -1 to 1.
    const vec2 lo = -sprite->pivot * size;
    const vec2 hi = lo + size;
    const glm::mat4 m = transform().localToWorldMatrix();
    const vec2 local[4] = {lo, vec2(hi.x, lo.y), hi, vec2(lo.x, hi.y)};
    for (int i = 0; i < 4; ++i) out[i] = vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
}

bool SpriteRenderer::GetBounds(vec2& min, vec2& max) const {
    if (!sprite) return false;
    vec2 c[4];
    Corners(c);
    // Taken over the four turned corners, so the box stays upright and grows with rotation.
    min = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    max = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return true;
}

void SpriteRenderer::Emit(WorldDrawList& list) const {
    if (!sprite || color.a <= 0.0f) return;
    vec2 c[4];
    Corners(c);
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float vBottom = flipY ? 0.0f : 1.0f, vTop = 1.0f - vBottom;
    // Same corner order as Corners; v is 1 at the bottom because pixel row 0 is the top.
    const vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    list.AddQuad(sortingLayerIndex(), sortingOrder, sequence(), sprite,
                 additive ? BlendMode::Additive : BlendMode::Alpha, c, uv, color);
}

}  // namespace platform
