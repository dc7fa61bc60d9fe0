#include "presentation/GlitchCameraShader.h"

namespace soul {

void GlitchCameraShader::WriteOwnSettings(platform::Material& material) const {
    material.SetColor("_GlitchColor", GlitchTint);
}

}  // namespace soul
