#include "enemies/AcidShooter.h"

#include <cmath>

#include "run/PoolManager.h"
#include "ship/DamagePipeline.h"
#include "ship/Projectile.h"

namespace soul {

using namespace platform;

void AcidShooter::Update() {
    acidTimer_ += Time::deltaTime;
    if (acidTimer_ <= fireRate) return;
    acidTimer_ = 0.0f;
    if (!PoolManager::instance) return;
    const vec2 at(transform().position());
    const vec2 toShip = DamagePipeline::ShipPosition(at) - at;
    const float aim = std::atan2(toShip.y, toShip.x) * 57.29578f - 90.0f;
    const float angle = aim + Random::Range(-bulletSpread, bulletSpread);
    GameObject* spit =
        PoolManager::instance->pools["spit"].GetObject(transform().position(), QuatZ(angle));
    if (Projectile* shot = spit ? spit->GetComponent<Projectile>() : nullptr)
        shot->SetProperties(bulletSpeed, kRange, kDamage, kStunLength, bulletColour);
}

}  // namespace soul
