/*
 * StartShake launches a routine that gives the object a new random local offset each frame and
 * centres it when the time is up. Overlapping routines write the same position, so their offsets
 * replace each other and do not add up.
 */
#include "presentation/CamShake.h"

#include <algorithm>

namespace soul {
namespace {

constexpr float kDepth = -10.0f;

}  // namespace

void CamShake::Awake() {
    instance = this;
}

void CamShake::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CamShake::StartShake(float duration, float magnitude) {
    StartRoutine(Shake(duration, magnitude));
}

platform::Routine CamShake::Shake(float duration, float magnitude) {
    using platform::Random;
    shaking = true;
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, and with it the division by duration.
    while (elapsed < duration) {
        elapsed += platform::Time::unscaledDeltaTime;
        const float p = elapsed / duration;
        // Stays 1 until p reaches 0.75, then falls to 0 at the end: p 0.9 gives 0.4.
        const float damper = 1.0f - std::clamp(4.0f * p - 3.0f, 0.0f, 1.0f);
        const float x = (2.0f * Random::value() - 1.0f) * magnitude * damper;
        const float y = (2.0f * Random::value() - 1.0f) * magnitude * damper;
        transform().SetLocalPosition(platform::vec3(x, y, kDepth));
        co_await platform::NextFrame();
    }
    transform().SetLocalPosition(platform::vec3(0.0f, 0.0f, kDepth));
    shaking = false;
}

}  // namespace soul
