#pragma once

#include "platform/core/Core.h"

namespace soul {

/// A power-up lying in the arena: gone 6 real seconds after it appears, or at once when the
/// ship touches it. What it does for the ship is up to its template.
class Powerup : public platform::Component {
  public:
    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    /// Real seconds a power-up lies.
    static constexpr float kLifetime = 6.0f;

  private:
    platform::Routine Expire();
};

}  // namespace soul
