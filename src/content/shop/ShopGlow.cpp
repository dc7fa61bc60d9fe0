/*
 * Pulses an image once per `period` in unscaled time, so the game's time scale does not affect it;
 * alpha runs from 0.55 to 1 and scale from 0.85 to 1.15.
 */
#include "content/shop/ShopGlow.h"

#include <cmath>

namespace soul {

void ShopGlow::Update() {
    if (!image) return;
    const float t = platform::Time::unscaledTime / period + phase;
    const float wave = 0.5f + 0.5f * std::sin(t * 6.2832f);
    image->color.a = 0.55f + 0.45f * wave;
    const float s = 0.85f + 0.3f * wave;
    transform().SetLocalScale(platform::vec3(s, s, 1.0f));
}

}  // namespace soul
