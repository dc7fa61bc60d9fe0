/*
 * Appends quads and meshes to the frame's shared vertex and index arrays, grouped into batches
 * that keep the drawing order. AddQuad and AddMesh call Join before pushing their data, because a
 * new batch records the current array sizes as its start. Join also adds the coming counts to the
 * batch, so exactly that many vertices and indices must follow.
 */
#include "platform/render/RenderFrame.h"

namespace platform {

Vertex RenderFrame::MakeVertex(vec2 pos, vec4 c, vec2 uv) {
    auto byte = [](float v) {
        // Adding 0.5 makes the truncating cast round: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return Vertex{pos.x, pos.y, byte(c.r), byte(c.g), byte(c.b), byte(c.a), uv.x, uv.y};
}

int RenderFrame::Join(const Sprite* sprite, BlendMode blend, size_t vertexCount,
                      size_t indexCount) {
    // Looks at the latest batch alone, since joining an earlier one would change the drawing
    // order.
    if (batches.empty() || batches.back().sprite != sprite || batches.back().blend != blend) {
        batches.push_back(DrawBatch{sprite, blend, static_cast<uint32_t>(vertices.size()), 0,
                                    static_cast<uint32_t>(indices.size()), 0});
    }
    DrawBatch& b = batches.back();
    // Read before the count grows: the second quad in a batch gets base 4 and indices 4, 5, 6, 4,
    // 6, 7.
    const int base = static_cast<int>(b.vertexCount);
    b.vertexCount += static_cast<uint32_t>(vertexCount);
    b.indexCount += static_cast<uint32_t>(indexCount);
    return base;
}

void RenderFrame::AddQuad(const Sprite* sprite, BlendMode blend, const vec2 corners[4],
                          const vec2 uvs[4], vec4 color) {
    const int base = Join(sprite, blend, 4, 6);
    const Vertex first = MakeVertex(corners[0], color, uvs[0]);
    vertices.push_back(first);
    for (int i = 1; i < 4; ++i) {
        Vertex v = first;
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.u = uvs[i].x;
        v.v = uvs[i].y;
        vertices.push_back(v);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void RenderFrame::AddMesh(const Sprite* sprite, BlendMode blend, const Vertex* verts,
                          size_t vertexCount, const int* idx, size_t indexCount) {
    const int base = Join(sprite, blend, vertexCount, indexCount);
    vertices.insert(vertices.end(), verts, verts + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
}

}  // namespace platform
