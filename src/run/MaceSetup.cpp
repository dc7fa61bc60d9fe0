/*
 * Keeps a mace's head at the end of its chain. SetUp stores the link count and passes speed and
 * direction to the mace script. AttachMace, run there and again on every Update, turns the count
 * into a picture and the picture's height into the head's distance from the bolt.
 */
#include "run/MaceSetup.h"

#include <cassert>

#include "enemies/MaceEnemy.h"
#include "ship/ShipMain.h"

namespace soul {

void MaceSetup::SetUp(int length, float speed, bool clockwise) {
    assert(script && "a mace set-up needs its mace");
    if (script) script->speed = speed;
    chainLinks = length;
    if (script) script->clockwise = clockwise;
    AttachMace();
}

void MaceSetup::AttachMace() {
    assert(bolt && head && chainRend && "a mace needs its bolt, head and chain");
    if (!bolt || !head || !chainRend) return;
    const bool drawn = chainLinks >= 0 && chainLinks < static_cast<int>(chainImages.size());
    assert(drawn && "no chain picture for this many links");
    if (!drawn) return;
    const platform::Sprite* picture = chainImages[static_cast<size_t>(chainLinks)];
    chainRend->sprite = picture;
    const platform::Transform& links = chain ? *chain : chainRend->transform();
    // World scale counts: a picture 2 units high at y scale 1.5 puts the head 3 units away. A null
    // picture puts it on the bolt.
    const float length = picture ? picture->size().y * links.lossyScale().y : 0.0f;
    head->SetPosition(bolt->position() - bolt->up() * length);
}

void MaceSetup::Deactivate() {
    gameObject().SetActive(false);
}

void MaceSetup::Update() {
    // A dead ship takes the maces with it for good, not back to their pool.
    if (ShipMain::dead) platform::Destroy(gameObject());
    AttachMace();
}

void MaceSetup::Messages(platform::MessageTable& t) {
    t.on("Deactivate", &MaceSetup::Deactivate);
}

}  // namespace soul
