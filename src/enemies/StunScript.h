#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"

namespace soul {

/// A collider that stuns the ship: once when a solid part runs into it, and again and again
/// while the ship stays inside a trigger part (a beam, a fist's sweep).
class StunScript : public platform::Component {
  public:
    /// Game seconds of stun.
    float length = 0.5f;
    /// Damage before the ship's incoming modifier.
    float damage = 2.0f;
    /// Speed the ship is thrown at.
    float force = 20.0f;

    /// Stuns even a gripped ship: a hazard does not care.
    void Stun(platform::vec2 position, float stunLength, float stunDamage, float stunForce);

    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerStay2D(platform::Collider2D& other) override;

    /// Seconds inside a trigger part between two stuns, exceeded.
    static constexpr float kRestun = 0.1f;

  private:
    void Inside(platform::Collider2D& other);
    /// Starts full, so the first entry stuns at once; only a stun resets it.
    float triggerCounter = kRestun;
};

}  // namespace soul
