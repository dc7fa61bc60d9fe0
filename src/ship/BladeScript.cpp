#include "ship/BladeScript.h"

#include <cmath>

#include "ship/DamagePipeline.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {
constexpr float kBladeForce = 30.0f;
}  // namespace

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
    quat was = transform().rotation();
    const quat now = at.rotation();
    // q and -q are the same turn: a ship turning past half a turn must not read as a huge swing.
    if (glm::dot(was, now) < 0.0f) was = -was;
    rotSpeed = std::fabs(was.z - now.z);
    transform().SetRotation(at.rotation());
}

void BladeScript::OnTriggerEnter2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag("ENEMY")) return;
    const float d = DamagePipeline::Outgoing(rotSpeed * swingMod + damage);
    DamagePipeline::Play("lilBlast");
    DamagePipeline::Hit(hit, d, kBladeForce, 0.0f,
                        DamagePipeline::ShipPosition(vec2(transform().position())));
}

}  // namespace soul
