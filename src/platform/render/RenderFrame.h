#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ScreenPass.h"
#include "platform/render/Sprite.h"

namespace platform {

enum class BlendMode : uint8_t { Alpha, Additive, Opaque };

/// One corner of a triangle in output pixels (top-left origin); laid out like SDL_Vertex.
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

/// A run of triangles with one texture and one blend. Its indices count from its
/// first vertex, so a device can hand over just the batch's vertices.
struct DrawBatch {
    const Sprite* sprite;
    BlendMode blend;
    uint32_t firstVertex;
    uint32_t vertexCount;
    uint32_t firstIndex;
    uint32_t indexCount;
};

/// The triangles of one frame, in drawing order, ready for a device.
struct RenderFrame {
    /// The whole output is cleared to this before the triangles.
    vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;
    /// Applied in order to the game picture once every triangle is drawn.
    std::vector<ScreenPass> passes;

    void Clear() {
        clearColor = vec4(0.0f, 0.0f, 0.0f, 1.0f);
        vertices.clear();
        indices.clear();
        batches.clear();
        passes.clear();
    }
    /// A textured quad; corners and uvs go round (bottom-left, bottom-right, top-right, top-left).
    void AddQuad(const Sprite* sprite, BlendMode blend, const vec2 corners[4], const vec2 uvs[4],
                 vec4 color);
    /// Triangles of `vertexCount` vertices and `indexCount` indices into them.
    void AddMesh(const Sprite* sprite, BlendMode blend, const Vertex* verts, size_t vertexCount,
                 const int* idx, size_t indexCount);

    static Vertex MakeVertex(vec2 pos, vec4 color, vec2 uv);

  private:
    /// The batch new triangles join; returns the index base of the next vertex in it.
    int Join(const Sprite* sprite, BlendMode blend, size_t vertexCount, size_t indexCount);
};

}  // namespace platform
