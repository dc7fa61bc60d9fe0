#include "ship/CycleButton.h"

#include "ship/ShipMain.h"

namespace soul {

void CycleButton::clicked() {
    Cycle(forward);
}

void CycleButton::Cycle(bool forward) {
    ShipMain* ship = ShipMain::instance.get();
    // Stepping from the stunned or escape weapon would end the stun or grip early.
    if (!ship || ShipMain::dead || ship->inDanger) return;
    ship->CycleWeapons(forward);
}

void CycleButton::Messages(platform::MessageTable& t) {
    t.on("clicked", &CycleButton::clicked);
}

}  // namespace soul
