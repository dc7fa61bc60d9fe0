#include "enemies/StandaloneEnemyDamager.h"

#include "ship/DamagePipeline.h"

namespace soul {

using namespace platform;

void StandaloneEnemyDamager::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("ENEMY")) return;
    const float d = DamagePipeline::Outgoing(damage);
    DamagePipeline::Play("lilBlast");
    const vec2 here(transform().position());
    DamagePipeline::Hit(*collision.gameObject, d, kForce, 0.0f, DamagePipeline::ShipPosition(here));
}

}  // namespace soul
