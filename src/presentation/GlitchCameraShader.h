#pragma once

#include "presentation/MobileGlitchCameraShader.h"

namespace soul {

/// The glitch's twin for desktop cameras: the same settings through its own shader, with a
/// tint over the glitched picture.
class GlitchCameraShader : public MobileGlitchCameraShader {
  public:
    static constexpr const char* kShaderName = "Custom/Glitchy Footage Shader";

    platform::vec4 GlitchTint{1.0f};

  protected:
    const char* shaderName() const override { return kShaderName; }
    void WriteOwnSettings(platform::Material& material) const override;
};

}  // namespace soul
