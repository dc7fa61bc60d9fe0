#pragma once

#include <vector>

#include "platform/render/RenderFrame.h"

namespace platform {

/// The frame's world-space geometry, gathered from renderers and submissions,
/// sorted once and then projected for each camera. Vertex x, y are world units.
class WorldDrawList {
  public:
    struct Item {
        int layer;
        int order;
        uint64_t sequence;
        const Sprite* sprite;
        BlendMode blend;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        vec2 min, max;  // world bounds, for culling
    };

    /// Corners go round from bottom-left, counter-clockwise, in world units.
    void AddQuad(int layer, int order, uint64_t sequence, const Sprite* sprite, BlendMode blend,
                 const vec2 corners[4], const vec2 uvs[4], vec4 color);
    /// Indices are relative to `verts`.
    void AddMesh(int layer, int order, uint64_t sequence, const Sprite* sprite, BlendMode blend,
                 const Vertex* verts, size_t vertexCount, const int* idx, size_t indexCount);
    /// Sorting layer, then order in layer, then creation.
    void Sort();
    void Clear();

    const std::vector<Item>& items() const { return items_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

  private:
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
