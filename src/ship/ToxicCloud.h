#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"

namespace soul {

/// The "toxic" perk's cloud around the ship: poisons the enemies inside it, about one small
/// hit per quarter second of their summed stay; gone when the ship dies.
class ToxicCloud : public platform::Component {
  public:
    void Update() override;
    void OnTriggerStay2D(platform::Collider2D& other) override;

  private:
    /// Game seconds of enemy contact since the last hit, shared by every enemy inside.
    float hitTimer = 0.0f;
};

}  // namespace soul
