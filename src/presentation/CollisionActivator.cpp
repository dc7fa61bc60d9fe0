/*
 * On every enable it starts a half-second shake, if a CamShake exists, then switches on the linked
 * object.
 */
#include "presentation/CollisionActivator.h"

#include "presentation/CamShake.h"

namespace soul {

namespace {
constexpr float kShakeSeconds = 0.5f;
constexpr float kShakeMagnitude = 0.5f;
}  // namespace

void CollisionActivator::OnEnable() {
    if (CamShake::instance) CamShake::instance->StartShake(kShakeSeconds, kShakeMagnitude);
    if (col) col->SetActive(true);
}

}  // namespace soul
