/*
 * Gathers world-space meshes into shared vertex and index arrays, with one item per mesh holding
 * its draw keys, array ranges and bounds. Quads take the mesh path too, so both get the same
 * checks and culling box. Sorting moves the items alone: their offsets keep pointing at the right
 * geometry until everything is cleared together.
 */
#include "platform/render/WorldDrawList.h"

#include <algorithm>

namespace platform {

void WorldDrawList::AddQuad(int layer, int order, uint64_t sequence, const Sprite* sprite,
                            BlendMode blend, const vec2 corners[4], const vec2 uvs[4], vec4 color) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = RenderFrame::MakeVertex(corners[i], color, uvs[i]);
    // Two triangles sharing the diagonal from corner 0 to corner 2, both wound the same way as the
    // corners.
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    AddMesh(layer, order, sequence, sprite, blend, v, 4, kQuad, 6);
}

void WorldDrawList::AddMesh(int layer, int order, uint64_t sequence, const Sprite* sprite,
                            BlendMode blend, const Vertex* verts, size_t vertexCount,
                            const int* idx, size_t indexCount) {
    // Skipping empty meshes also gives each item its own firstVertex, which Sort needs for its
    // last tie-break.
    if (vertexCount == 0 || indexCount == 0) return;
    // The offsets must be taken before the arrays grow below. The inverted bounds let the first
    // vertex replace both: (1,2) and (3,-1) give min (1,-1) and max (3,2).
    Item item{layer,
              order,
              sequence,
              sprite,
              blend,
              static_cast<uint32_t>(vertices_.size()),
              static_cast<uint32_t>(vertexCount),
              static_cast<uint32_t>(indices_.size()),
              static_cast<uint32_t>(indexCount),
              vec2(1e30f),
              vec2(-1e30f)};
    for (size_t i = 0; i < vertexCount; ++i) {
        item.min = glm::min(item.min, vec2(verts[i].x, verts[i].y));
        item.max = glm::max(item.max, vec2(verts[i].x, verts[i].y));
    }
    vertices_.insert(vertices_.end(), verts, verts + vertexCount);
    // The indices are stored unshifted, so a reader has to add the item's firstVertex.
    indices_.insert(indices_.end(), idx, idx + indexCount);
    items_.push_back(item);
}

void WorldDrawList::Sort() {
    // The order is total (ties keep the order they were added in), so an unstable sort,
    // which needs no buffer, gives the same result as a stable one.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.sequence != b.sequence) return a.sequence < b.sequence;
        return a.firstVertex < b.firstVertex;
    });
}

void WorldDrawList::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
}

}  // namespace platform
