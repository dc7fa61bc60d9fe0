/*
 * Keeps only the direction of a small step from the pupil toward the ship, seen from the centre,
 * and sets the distance from the centre afresh each frame by how far off the ship is.
 */
#include "bosses/PupilScript.h"

#include <algorithm>

#include "ship/ShipMain.h"

namespace soul {

using platform::vec2;
using platform::vec3;

void PupilScript::Update() {
    if (!ShipMain::instance || !center) return;
    const vec3 here = transform().position();
    const vec2 ship = vec2(ShipMain::instance->transform().position());
    const float d = glm::distance(vec2(here), ship);
    const vec2 p =
        glm::mix(vec2(here), ship, std::clamp(3.0f * platform::Time::deltaTime, 0.0f, 1.0f));
    const vec3 c = center->position();
    const vec2 offset = p - vec2(c);
    const float length = glm::length(offset);
    // On the centre there is no direction to look along: the pupil rests there.
    const vec2 dir = length > 0.0f ? offset / length : vec2(0.0f);
    // With maxRadius 0.1 a ship 1 unit off or further puts the pupil on the rim; at 0.5 units the
    // radius is 0.05.
    const float radius = std::clamp(d * 0.1f, 0.0f, maxRadius);
    transform().SetPosition(vec3(vec2(c) + dir * radius, here.z));
}

}  // namespace soul
