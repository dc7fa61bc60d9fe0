#include "content/projectiles/ShotColours.h"

#include <algorithm>
#include <cmath>

namespace soul {

using namespace platform;

namespace {

/// Parts whose every channel is at least this bright read as white-hot and keep their colour.
constexpr float kHot = 0.85f;

vec3 FromHsv(float hue, float saturation, float value) {
    const vec3 k = glm::fract(vec3(hue) + vec3(1.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f - 3.0f;
    const vec3 pure = glm::clamp(glm::abs(k) - 1.0f, 0.0f, 1.0f);
    return value * glm::mix(vec3(1.0f), pure, saturation);
}

}  // namespace

void ShotColours::Awake() {
    for (SpriteRenderer* r : gameObject().GetComponentsInChildren<SpriteRenderer>(true))
        parts_.push_back({r, vec3(r->color)});
}

void ShotColours::OnEnable() {
    for (Part& p : parts_) {
        if (p.rend) p.rend->color = vec4(p.colour, p.rend->color.a);
    }
}

void ShotColours::TintHue(float hue) {
    for (Part& p : parts_) {
        const float high = std::max({p.colour.r, p.colour.g, p.colour.b});
        const float low = std::min({p.colour.r, p.colour.g, p.colour.b});
        if (!p.rend || low >= kHot) continue;
        const float saturation = high > 0.0f ? (high - low) / high : 0.0f;
        p.rend->color = vec4(FromHsv(hue, saturation, high), p.rend->color.a);
    }
}

void ShotColours::Messages(MessageTable& t) {
    t.on("TintHue", &ShotColours::TintHue);
}

}  // namespace soul
