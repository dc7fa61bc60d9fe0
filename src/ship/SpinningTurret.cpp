#include "ship/SpinningTurret.h"

#include "run/PoolManager.h"
#include "ship/Bullet.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void SpinningTurret::OnEnable() {
    speed = static_cast<float>(Random::RangeInt(50, 249));
}

void SpinningTurret::Update() {
    if (ShipMain::dead) {
        Destroy(gameObject());
        return;
    }
    if (ShipMain* ship = ShipMain::instance.get())
        transform().SetPosition(ship->transform().position());
    transform().SetRotation(transform().rotation() * QuatZ(speed * Time::deltaTime));
}

void SpinningTurret::Shoot() {
    if (gunSound) gunSound->Play();
    PoolManager* pools = PoolManager::instance.get();
    if (!tip || !pools) return;
    for (float turn : {0.0f, kFanAngle, -kFanAngle}) {
        GameObject* shot =
            pools->pools["bullets"].GetObject(tip->position(), tip->rotation() * QuatZ(turn));
        if (!shot) continue;  // the pool is spent; the fan goes out thinner
        if (auto* bullet = shot->GetComponent<Bullet>()) bullet->SetStats(turretStats);
        if (shotHue >= 0.0f) shot->SendMessage("TintHue", shotHue);
    }
}

void SpinningTurret::Messages(MessageTable& t) {
    t.on("Shoot", &SpinningTurret::Shoot);
}

}  // namespace soul
