/*
 * Start looks up the sprite and the tint once; Update overwrites the sprite's colour every frame,
 * so lasting changes belong in baseColour.
 */
#include "presentation/ColourManagerChildren.h"

namespace soul {

void ColourManagerChildren::Start() {
    myRend = GetComponent<platform::SpriteRenderer>();
    cm = platform::FindObjectOfType<ColourManager>();
}

void ColourManagerChildren::Update() {
    if (!myRend || !cm) return;
    myRend->color = baseColour * cm->colour;
}

}  // namespace soul
