/*
 * Damages objects tagged ENEMY that stay in its trigger, and destroys itself once ShipMain::dead
 * is set.
 */
#include "ship/ToxicCloud.h"

#include "ship/DamagePipeline.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {
constexpr float kHitEvery = 0.25f;
constexpr float kDamage = 0.25f;
}  // namespace

void ToxicCloud::Update() {
    if (ShipMain::dead) platform::Destroy(gameObject());
}

void ToxicCloud::OnTriggerStay2D(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (!hit.CompareTag("ENEMY")) return;
    // With two enemies inside, the timer fills twice as fast, and the hit goes to whichever
    // contact tips it over.
    hitTimer += Time::deltaTime;
    if (hitTimer <= kHitEvery) return;
    hitTimer = 0.0f;
    const float d = DamagePipeline::Outgoing(kDamage);
    DamagePipeline::Hit(hit, d, 0.0f, 0.0f,
                        DamagePipeline::ShipPosition(vec2(transform().position())));
}

}  // namespace soul
