/*
 * Each LateUpdate takes x from a side wall and y from the top or bottom wall; lacking either, it
 * keeps its place.
 */
#include "content/art/NeonCorner.h"

#include "run/GameChanger.h"

namespace soul {

void NeonCorner::LateUpdate() {
    const GameChanger* gc = GameChanger::instance.get();
    if (!gc) return;
    const auto& side = corner.x > 0 ? gc->rightWall : gc->leftWall;
    const auto& end = corner.y > 0 ? gc->topWall : gc->botWall;
    if (!side || !end) return;
    transform().SetPosition(platform::vec3(side->position().x, end->position().y, 0.0f));
}

}  // namespace soul
