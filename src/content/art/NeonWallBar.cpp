/*
 * Each late update measures the gap between the two walls at the bar's ends, trims it by the
 * corner art and makes the bar fill what is left. The parent wall supplies the other coordinate,
 * so nothing moves until all four walls and a parent exist.
 */
#include "content/art/NeonWallBar.h"

#include <algorithm>

#include "content/art/NeonArt.h"
#include "platform/render/SpriteRenderer.h"
#include "run/GameChanger.h"

namespace soul {

void NeonWallBar::LateUpdate() {
    const GameChanger* gc = GameChanger::instance.get();
    if (!gc || !gc->rightWall || !gc->leftWall || !gc->topWall || !gc->botWall) return;
    const platform::Transform* wall = transform().parent();
    if (!wall) return;
    const bool across = side == Side::Top || side == Side::Bot;
    float lo = across ? gc->leftWall->position().x : gc->botWall->position().y;
    float hi = across ? gc->rightWall->position().x : gc->topWall->position().y;
    const platform::vec3 w = wall->position();
    // The corners at each end of this bar, and the axis it runs along.
    const int axis = across ? 0 : 1;
    const float sideSign = side == Side::Top || side == Side::Right ? 1.0f : -1.0f;
    const platform::vec2 loCorner =
        across ? platform::vec2(-1, sideSign) : platform::vec2(sideSign, -1);
    const platform::vec2 hiCorner =
        across ? platform::vec2(1, sideSign) : platform::vec2(sideSign, 1);
    // Both ends move inwards by the corner's own extent along this axis, so the bar stops where
    // the corner art begins.
    lo += art::CornerInnerEdge(loCorner, axis);
    hi -= art::CornerInnerEdge(hiCorner, axis);
    const float mid = (lo + hi) / 2;
    transform().SetPosition(across ? platform::vec3(mid, w.y, w.z) : platform::vec3(w.x, mid, w.z));
    float unit = 1.0f;
    if (const auto* sr = GetComponent<platform::SpriteRenderer>(); sr && sr->sprite) {
        unit = across ? sr->sprite->size().x : sr->sprite->size().y;
    }
    // With lo -7, hi 9 and a sprite 2 units long, mid is 1 and stretch is 8. Overlapping corners
    // give 0, never a mirrored bar.
    const float stretch = std::max(0.0f, hi - lo) / unit;
    platform::vec3 s = transform().localScale();
    (across ? s.x : s.y) = stretch;
    transform().SetLocalScale(s);
}

}  // namespace soul
