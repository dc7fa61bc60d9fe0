#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ScreenPass.h"

namespace platform {

class Material;

/// A full-screen effect on its camera's picture. While it is enabled on an enabled camera, the
/// renderer asks it every drawn frame for its passes, in the order of the camera's components.
class ImageEffect : public Component {
  public:
    /// Adds this frame's passes to `passes`; adding none leaves the picture as it is.
    virtual void OnRenderImage(std::vector<ScreenPass>& passes) = 0;

  protected:
    /// The picture drawn through `material`: its shader's pass with the material's properties.
    /// False for a shader that has no full-screen pass.
    static bool Blit(const Material& material, std::vector<ScreenPass>& passes);
};

}  // namespace platform
