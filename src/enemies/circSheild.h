#pragma once

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// A round shield that stops the ship's shots: each shot dims it a step, down to a fifth,
/// and half a second after the last one it is whole again. It never breaks.
class circSheild : public platform::Component {
  public:
    platform::Ref<platform::SpriteRenderer> rend;

    float health() const { return health_; }
    float opacity() const { return opacity_; }

    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    static constexpr float kFull = 5.0f;
    /// Game seconds after a hit before it regenerates.
    static constexpr float kRecover = 0.5f;

  private:
    float health_ = kFull;
    float healthCounter_ = 0.0f;
    float opacity_ = 1.0f;
};

}  // namespace soul
