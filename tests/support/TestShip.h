#pragma once

#include "platform/core/Core.h"
#include "ship/ShipMain.h"

namespace soul::test {

/// The ship as everyone else reaches it: an object tagged "PLAYER" carrying a ShipMain, at
/// `at`. Inside a scene builder it wakes with the scene, outside it wakes at once.
inline ShipMain& AddTestShip(platform::Scene& s, platform::vec3 at = platform::vec3(0.0f)) {
    platform::GameObject& ship = s.CreateObject("Ship");
    ship.tag = "PLAYER";
    ship.transform().SetPosition(at);
    return ship.AddComponent<ShipMain>();
}

}  // namespace soul::test
