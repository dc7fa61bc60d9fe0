/*
 * Creates named child objects and glowing sprite renderers, returning references so that callers
 * can go on configuring them.
 */
#include "content/ship/ShipPieces.h"

namespace soul {

using namespace platform;

GameObject& Child(GameObject& root, const char* name, vec3 at) {
    GameObject& c = root.scene().CreateObject(name, &root.transform());
    // A local position, so the piece keeps its offset as the root moves and turns.
    c.transform().SetLocalPosition(at);
    return c;
}

SpriteRenderer& Neon(GameObject& obj, const Sprite& sprite, vec4 colour, int order) {
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.sprite = &sprite;
    sr.color = colour;
    sr.additive = true;
    sr.sortingOrder = order;
    return sr;
}

}  // namespace soul
