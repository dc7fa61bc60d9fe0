#pragma once

#include "platform/core/Core.h"

namespace soul {

/// A pupil that wanders inside a round eye toward the ship: at the rim while the ship is far,
/// toward the centre as it comes close.
class PupilScript : public platform::Component {
  public:
    /// World units from `center` at most.
    float maxRadius = 0.1f;
    platform::Ref<platform::Transform> center;

    void Update() override;
};

}  // namespace soul
