#include "enemies/Damager.h"

#include <cmath>

#include "presentation/CamShake.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "ship/DamagePipeline.h"

namespace soul {

using namespace platform;

void Damager::CallOnHit(float damage) {
    const vec2 at(transform().position());
    const vec2 toShip = DamagePipeline::ShipPosition(at) - at;
    const float a = std::atan2(toShip.y, toShip.x) * 57.29578f;
    std::string effect = nonVitalParticles;
    if (vitleOrgan) {
        if (shm) shm->AddDamage(DamagePipeline::Outgoing(damage));
        effect = vitalParticles;
    }
    if (PoolManager::instance)
        PoolManager::instance->effectPools[effect].GetObject(transform().position(),
                                                             QuatZ(a - 90.0f));
    if (GameChanger::instance && GameChanger::instance->camShaker)
        GameChanger::instance->camShaker->StartShake(0.2f, 0.1f);
}

void Damager::Messages(MessageTable& t) {
    t.on("CallOnHit", &Damager::CallOnHit);
}

}  // namespace soul
