#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"

namespace soul {

/// The damage of a blast, on a child of an explosion template: every enemy that enters takes
/// the blast's damage and is thrown away from its centre; the ship caught in it is stunned.
class Explosion : public platform::Component {
  public:
    /// The blast belongs to an enemy: the ship's damage modifier does not apply.
    bool enemy = false;
    float maxDamage = 0.0f;
    float knockback = 0.0f;

    /// Switches the blast off, back to its pool (the end of its animation).
    void Destroy();

    void OnEnable() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
