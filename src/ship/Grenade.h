#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace soul {

/// A thrown grenade of either side: flies straight from its facing and blows up on a wall
/// or on the other side's target.
class Grenade : public platform::Component {
  public:
    platform::Ref<platform::Rigidbody2D> myRB;
    /// Thrown by an enemy: bursts on the ship, as a harmless-to-enemies "boom".
    bool enemy = false;
    /// World units per second.
    float speed = 10.0f;

    /// Grenades cannot be shot down.
    void CallOnHit(float) {}

    void OnEnable() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void Messages(platform::MessageTable& t) override;

  private:
    void Explode();
};

}  // namespace soul
