/*
 * Stores a circle's radius and marks its shape for a rebuild.
 */
#include "platform/physics/CircleCollider2D.h"

namespace platform {

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    MarkShapeDirty();
}

}  // namespace platform
