/*
 * Plays a burst of sparks that is built once and reused. Awake makes the spark objects, OnEnable
 * throws them out from the centre again, and Update moves and fades them until `lifetime` has
 * passed, then switches the object off, ready for the next burst.
 */
#include "content/shop/SparkBurst.h"

#include <cmath>

#include "content/shop/ShopArt.h"
#include "platform/ui/RectTransform.h"

namespace soul {

using namespace platform;

void SparkBurst::Awake() {
    if (colours.empty()) colours = {vec4(1, 0.84f, 0.35f, 1), vec4(0.3f, 0.95f, 1, 1)};
    for (int i = 0; i < count; ++i) {
        GameObject& o = CreateGameObject("Spark", &transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.sizeDelta = vec2(sparkSize);
        auto& img = o.AddComponent<Image>();
        img.sprite = &shopart::Spark();
        img.raycastTarget = false;
        flyers_.push_back({&rt, &img, vec2(0.0f), vec4(1.0f)});
    }
}

float SparkBurst::Next() {
    // Unsigned overflow wraps, as intended. The top 24 bits fit a float exactly, so the result
    // stays below 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void SparkBurst::OnEnable() {
    age_ = 0.0f;
    for (size_t i = 0; i < flyers_.size(); ++i) {
        Flyer& f = flyers_[i];
        // Each spark keeps to its own slice of the circle: with 26 sparks, spark 1 leaves at 13.8
        // to 24.9 degrees.
        const float angle =
            (static_cast<float>(i) + Next() * 0.8f) / static_cast<float>(flyers_.size()) * 6.2832f;
        const float v = speed * (0.35f + 0.65f * Next());
        f.velocity = vec2(std::cos(angle), std::sin(angle)) * v;
        f.colour = colours[i % colours.size()];
        if (f.rect) {
            f.rect->anchoredPosition = vec2(0.0f);
            const float s = sparkSize * (0.6f + 0.8f * Next());
            f.rect->sizeDelta = vec2(s);
        }
    }
}

void SparkBurst::Update() {
    const float dt = Time::unscaledDeltaTime;
    age_ += dt;
    if (age_ >= lifetime) {
        gameObject().SetActive(false);
        return;
    }
    // Alpha falls evenly: halfway through the lifetime it is half.
    const float left = 1.0f - age_ / lifetime;
    for (Flyer& f : flyers_) {
        f.velocity *= std::exp(-4.0f * dt);  // they slow as they burn out
        f.velocity.y -= 600.0f * dt;
        if (f.rect) f.rect->anchoredPosition += f.velocity * dt;
        if (f.image) f.image->color = vec4(vec3(f.colour), f.colour.a * left);
    }
}

}  // namespace soul
