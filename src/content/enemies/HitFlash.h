#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// Flashes the part that a shot hit: its sprite goes white-hot and cools back to its own
/// colour, so the player sees which part took it.
class HitFlash : public platform::Component {
  public:
    platform::Ref<platform::SpriteRenderer> rend;
    /// Plays on every hit when set (armour rings).
    platform::Ref<platform::AudioSource> ping;
    /// Game seconds of cooling.
    float length = 0.18f;

    void CallOnHit(float damage);
    void Start() override;
    void Update() override;
    void Messages(platform::MessageTable& t) override;

  private:
    platform::vec4 rest_{1.0f};
    float left_ = 0.0f;
};

}  // namespace soul
