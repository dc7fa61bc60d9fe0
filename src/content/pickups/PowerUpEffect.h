#pragma once

#include "platform/core/Core.h"

namespace soul {

/// What a power-up does for the ship that touches it.
class PowerUpEffect : public platform::Component {
  public:
    enum class Kind { health, ammo, shield };
    Kind kind = Kind::health;
    /// Game seconds of invulnerability from a shield.
    float shieldTime = 4.0f;

    void OnTriggerEnter2D(platform::Collider2D& other) override;

  private:
    bool used_ = false;
};

}  // namespace soul
