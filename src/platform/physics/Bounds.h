/*
 * A box held as centre and half size, with corners derived on demand; both tests count shared
 * edges as inside.
 */
#pragma once

#include "platform/core/Math.h"

namespace platform {

/// An axis-aligned box in world units.
struct Bounds {
    vec2 center{0.0f};
    vec2 extents{0.0f};  // half the size

    vec2 min() const { return center - extents; }
    vec2 max() const { return center + extents; }
    vec2 size() const { return extents * 2.0f; }
    bool Contains(vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
    // Centre distance against summed extents, per axis: 3 apart with extents 1 and 2 still
    // touches.
    bool Intersects(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
};

}  // namespace platform
