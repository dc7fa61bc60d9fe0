#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"

namespace soul {

/// A solid part on the ship's side (a shield, a ram) that hurts the enemies it runs into.
class StandaloneEnemyDamager : public platform::Component {
  public:
    /// Before the ship's outgoing modifier.
    float damage = 2.0f;

    void OnCollisionEnter2D(const platform::Collision2D& collision) override;

    static constexpr float kForce = 30.0f;
};

}  // namespace soul
