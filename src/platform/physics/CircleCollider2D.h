#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

/// A circle of `radius` (in the object's local units, scaled by the larger of x and y).
class CircleCollider2D : public Collider2D {
  public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}

    float radius() const { return radius_; }
    void SetRadius(float r);
};

}  // namespace platform
