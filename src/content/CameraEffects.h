#pragma once

#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace soul {

/// Puts the look effects (bloom, cheaper bloom, glitch, CRT) on `camera`, with the managers
/// that switch them by the graphics setting and drive the glitch, and the fake error screen.
void AddCameraEffects(platform::Scene& scene, platform::Camera& camera);

}  // namespace soul
