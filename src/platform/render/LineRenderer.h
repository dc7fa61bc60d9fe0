#pragma once

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

/// A polyline with widths and colours blended from start to end along its length.
class LineRenderer : public Renderer {
  public:
    /// World points, or points in this object's space when useWorldSpace is false.
    std::vector<vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    vec4 startColor{1.0f};
    vec4 endColor{1.0f};
    /// World units.
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool additive = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int i, vec3 p) { positions.at(static_cast<size_t>(i)) = p; }
    void SetPositions(std::vector<vec3> p) { positions = std::move(p); }
    void SetWidth(float w) { startWidth = endWidth = w; }
    void SetColor(vec4 c) { startColor = endColor = c; }

    bool GetBounds(vec2& min, vec2& max) const override;
    void Emit(WorldDrawList& list) const override;

  private:
    std::vector<vec2> WorldPoints() const;
};

}  // namespace platform
