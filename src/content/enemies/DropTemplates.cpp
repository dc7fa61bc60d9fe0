/*
 * Builds the three drops as prefabs that differ only in sprite, colour and launch speed. Each
 * accessor makes its prefab on the first call and returns the same one from then on; the prefab's
 * callback hands a fresh root to BuildDrop.
 */
#include "content/enemies/DropTemplates.h"

#include "content/enemies/PlaceholderPickup.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {
namespace {

using namespace platform;

// The glow is a child one sorting step below the root's own sprite, in the same colour at half
// opacity, so it lies behind the shape as a soft rim.
void BuildDrop(GameObject& root, const Sprite& sprite, vec4 colour, float speed) {
    auto& glow =
        root.scene().CreateObject("Glow", &root.transform()).AddComponent<SpriteRenderer>();
    glow.sprite = &SpriteFactory::Glow(0.45f, 2.0f);
    glow.color = vec4(vec3(colour), 0.5f);
    glow.additive = true;
    glow.sortingOrder = 6;
    auto& rend = root.AddComponent<SpriteRenderer>();
    rend.sprite = &sprite;
    rend.color = colour;
    rend.additive = true;
    rend.sortingOrder = 7;
    root.AddComponent<PlaceholderPickup>().launchSpeed = speed;
}

const Sprite& Cross() {
    const float a = 0.07f, b = 0.2f;
    // One unbroken stroke draws both bars: bottom to top, back to the centre, out to the left,
    // then across to the right. Each bar is 0.4 long.
    return SpriteFactory::Stroke({{0, -b}, {0, b}, {0, 0}, {-b, 0}, {b, 0}}, a, false);
}

}  // namespace

const Prefab& CoinsDrop() {
    static const Prefab prefab{"coins", [](GameObject& root) {
                                   BuildDrop(root, SpriteFactory::Ring(0.14f, 0.06f),
                                             vec4(1.0f, 0.85f, 0.3f, 1.0f), 7.0f);
                               }};
    return prefab;
}

const Prefab& HealthDrop() {
    static const Prefab prefab{"health", [](GameObject& root) {
                                   BuildDrop(root, Cross(), vec4(0.35f, 1.0f, 0.45f, 1.0f), 4.0f);
                               }};
    return prefab;
}

const Prefab& AmmoDrop() {
    static const Prefab prefab{"ammo", [](GameObject& root) {
                                   BuildDrop(root,
                                             SpriteFactory::RoundedRect({0.16f, 0.34f}, 0.06f),
                                             vec4(1.0f, 0.6f, 0.2f, 1.0f), 4.0f);
                               }};
    return prefab;
}

}  // namespace soul
