#pragma once

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

class ShipMain;

/// A short bubble of invulnerability on the ship, from the shield power-up. It leaves the
/// ship's flag as it found it when the ship was already invulnerable.
class ShipShield : public platform::Component {
  public:
    /// Game seconds left.
    float remaining = 0.0f;
    platform::Ref<platform::SpriteRenderer> bubble;

    /// Gives the ship `seconds` of shield, or tops up the one it has.
    static void Grant(platform::GameObject& ship, float seconds);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Game seconds before the end over which the bubble flickers.
    static constexpr float kWarning = 1.0f;

  private:
    void Release();
    platform::Ref<ShipMain> ship_;
    bool holds_ = false;
    bool released_ = false;
};

}  // namespace soul
