#pragma once

#include "platform/core/Math.h"

namespace platform {

class Collider2D;

/// The result of Physics2D::Raycast; false when the ray hit nothing.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    vec2 point{0.0f};
    vec2 normal{0.0f};
    float distance = 0.0f;  // world units from the origin
    float fraction = 0.0f;  // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
