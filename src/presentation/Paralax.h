#pragma once

#include "platform/core/Core.h"

namespace soul {

/// A background layer that moves with the camera by a factor, for depth.
class Paralax : public platform::Component {
  public:
    /// Designer value; divided by -10 on the first frame, so 2 becomes the factor -0.2
    /// and -8 a far layer that moves with 0.8 of the camera.
    float distance = 0.0f;

    void Start() override;
    /// After the camera has moved this frame, so the layer never lags a frame behind.
    void LateUpdate() override;
};

}  // namespace soul
