#pragma once

#include <string>
#include <vector>

#include "enemies/StandaloneHealthManager.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"

namespace soul {

/// Makes every collider of a boss both stun the ship and feed the boss's one health pool,
/// each time the boss is switched on.
class BossConstructor : public platform::Component {
  public:
    /// Filled when switched on.
    std::vector<platform::Ref<platform::Collider2D>> colliders;
    /// Effect pool of a counted hit.
    std::string particleType = "explosion";
    float baseDamage = 2.0f;
    float baseLength = 0.5f;
    float baseForce = 20.0f;

    void OnEnable() override;

  private:
    platform::Ref<StandaloneHealthManager> shm;
};

}  // namespace soul
