#include "content/ship/SlowdownHalo.h"

#include <cmath>

#include "ship/ShipTimeSheild.h"

namespace soul {

using namespace platform;

namespace {

/// Shown fraction per real second.
constexpr float kFadeIn = 8.0f;
constexpr float kFadeOut = 4.0f;
/// Degrees per real second the dial turns back.
constexpr float kTick = -40.0f;

}  // namespace

void SlowdownHalo::LateUpdate() {
    const bool on = sheild && sheild->active;
    const float dt = Time::unscaledDeltaTime;
    shown_ = MoveTowards(shown_, on ? 1.0f : 0.0f, dt * (on ? kFadeIn : kFadeOut));
    turn_ += kTick * dt;
    // The ring marks the shield's reach whatever the ship's own size or facing.
    Transform& t = transform();
    const vec3 parentScale = t.parent() ? t.parent()->lossyScale() : vec3(1.0f);
    const float pulse = 1.0f + 0.04f * std::sin(Time::unscaledTime * 6.0f) * shown_;
    const float reach = ShipTimeSheild::kRadius * (0.85f + 0.15f * shown_) * pulse;
    t.SetLocalScale(vec3(reach / parentScale.x, reach / parentScale.y, 1.0f));
    t.SetRotation(QuatZ(turn_));
    if (ring) ring->color.a = 0.75f * shown_;
    if (dial) dial->color.a = 0.55f * shown_;
    if (haze) haze->color.a = 0.16f * shown_;
}

}  // namespace soul
