/*
 * Turns the sight line once, at its start, opposite to the ship's up direction.
 */
#include "ship/SniperSights.h"

#include "ship/ShipMain.h"

namespace soul {

void SniperSights::Start() {
    if (const ShipMain* ship = ShipMain::instance.get())
        transform().SetUp(-platform::vec2(ship->transform().up()));
}

}  // namespace soul
