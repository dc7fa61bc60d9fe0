/*
 * Keeps its object on the ship's position and adds to its own rotation each frame, with spin and
 * chain length drawn at random on enabling.
 */
#include "ship/ShipMace.h"

#include "run/MaceSetup.h"
#include "ship/ShipMain.h"

namespace soul {

void ShipMace::OnEnable() {
    speed = static_cast<float>(platform::Random::RangeInt(50, 149));
    if (ms) ms->chainLinks = platform::Random::RangeInt(3, 14);
}

void ShipMace::Update() {
    if (ShipMain::instance) transform().SetPosition(ShipMain::instance->transform().position());
    transform().SetRotation(transform().rotation() *
                            platform::QuatZ(speed * platform::Time::deltaTime));
}

}  // namespace soul
