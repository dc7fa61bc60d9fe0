#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Keeps a corner's glow on the corner where two walls meet, as the arena slides.
class NeonCorner : public platform::Component {
  public:
    /// The side walls' signs: (1, 1) is the top right corner.
    platform::vec2 corner{1.0f, 1.0f};

    void LateUpdate() override;
};

}  // namespace soul
