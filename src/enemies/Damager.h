#pragma once

#include <string>

#include "enemies/StandaloneHealthManager.h"
#include "platform/core/Core.h"

namespace soul {

/// A collider of a many-part object that takes the ship's shots: a counted hit (a weak
/// point, `vitleOrgan`) feeds `shm`; either way the hit shows an effect pointing at the ship.
class Damager : public platform::Component {
  public:
    bool vitleOrgan = false;
    platform::Ref<StandaloneHealthManager> shm;
    /// Effect pools shown on a counted and on an uncounted hit.
    std::string vitalParticles = "explosion";
    std::string nonVitalParticles = "explosion";

    /// `damage` has passed the ship's outgoing modifier once already and passes it again.
    void CallOnHit(float damage);

    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
