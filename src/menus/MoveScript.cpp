/*
 * Moves the object each frame along its own, rotated axes. An unknown direction leaves the axis at
 * zero, so the object stays put.
 */
#include "menus/MoveScript.h"

#include "platform/core/Core.h"

namespace soul {

void MoveScript::Update() {
    platform::vec3 axis(0.0f);
    if (moveDir == "left") {
        axis = -transform().right();
    } else if (moveDir == "right") {
        axis = transform().right();
    } else if (moveDir == "up") {
        axis = transform().up();
    } else if (moveDir == "down") {
        axis = -transform().up();
    }
    transform().SetPosition(transform().position() + axis * (moveSpd * platform::Time::deltaTime));
}

}  // namespace soul
