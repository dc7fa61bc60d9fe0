#include "content/art/NeonWallBar.h"

#include "platform/render/SpriteRenderer.h"
#include "run/GameChanger.h"

namespace soul {

void NeonWallBar::LateUpdate() {
    const GameChanger* gc = GameChanger::instance.get();
    if (!gc || !gc->rightWall || !gc->leftWall || !gc->topWall || !gc->botWall) return;
    const platform::Transform* wall = transform().parent();
    if (!wall) return;
    const bool across = side == Side::Top || side == Side::Bot;
    const float lo = across ? gc->leftWall->position().x : gc->botWall->position().y;
    const float hi = across ? gc->rightWall->position().x : gc->topWall->position().y;
    const platform::vec3 w = wall->position();
    const float mid = (lo + hi) / 2;
    transform().SetPosition(across ? platform::vec3(mid, w.y, w.z) : platform::vec3(w.x, mid, w.z));
    float unit = 1.0f;
    if (const auto* sr = GetComponent<platform::SpriteRenderer>(); sr && sr->sprite) {
        unit = across ? sr->sprite->size().x : sr->sprite->size().y;
    }
    const float stretch = (hi - lo + 2 * overhang) / unit;
    platform::vec3 s = transform().localScale();
    (across ? s.x : s.y) = stretch;
    transform().SetLocalScale(s);
}

}  // namespace soul
