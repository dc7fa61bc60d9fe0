#include "ship/BladeScript.h"

#include <cmath>

#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void BladeScript::SetStats() {
    if (blade) blade->transform().SetLocalScale(vec3(1.0f, myStats.miscOne, 1.0f));
    damage = myStats.damage;
    swingMod = myStats.miscTwo;
}

void BladeScript::Update() {
    ShipMain* ship = ShipMain::instance.get();
    if (!ship) return;
    const Transform& at = ship->transform();
    transform().SetPosition(at.position());
    rotSpeed = std::fabs(transform().rotation().z - at.rotation().z);
    transform().SetRotation(at.rotation());
}

}  // namespace soul
