/*
 * Turns the object each frame by Speed times the frame's game time, about an axis in its own
 * space.
 */
#include "presentation/SimpleRotator.h"

namespace soul {

void SimpleRotator::Update() {
    // A zero axis has no direction, and normalizing it would put NaN into the rotation.
    if (glm::dot(RotateAbout, RotateAbout) == 0.0f) return;
    const float degrees = Speed * platform::Time::deltaTime;
    if (degrees == 0.0f) return;
    const platform::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(RotateAbout));
    transform().SetLocalRotation(glm::normalize(transform().localRotation() * turn));
}

}  // namespace soul
