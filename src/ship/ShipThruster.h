#pragma once

#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace soul {

/// Points the ship's exhaust against its velocity and feeds it by speed, so the trail shows
/// where the ship is going and how fast.
class ShipThruster : public platform::Component {
  public:
    platform::Ref<platform::Rigidbody2D> body;
    platform::Ref<platform::ParticleSystem> exhaust;
    /// Particles per second for each unit per second of speed, and the cap.
    float ratePerSpeed = 10.0f;
    float maxRate = 140.0f;
    /// Below this speed the exhaust only idles.
    float idleSpeed = 0.3f;
    float idleRate = 4.0f;

    void LateUpdate() override;
};

}  // namespace soul
