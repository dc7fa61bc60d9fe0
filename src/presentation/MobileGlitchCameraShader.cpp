#include "presentation/MobileGlitchCameraShader.h"

namespace soul {

using namespace platform;

void MobileGlitchCameraShader::MakeMaterial() {
    if (material_) return;
    if (const Shader* shader = Shader::Find(shaderName())) {
        material_ = std::make_unique<Material>(*shader);
    } else {
        Debug::LogWarning(std::string("no shader named ") + shaderName() + "; no glitch");
    }
}

void MobileGlitchCameraShader::Start() {
    MakeMaterial();
}

void MobileGlitchCameraShader::OnEnable() {
    MakeMaterial();
}

void MobileGlitchCameraShader::OnDisable() {
    material_.reset();
}

void MobileGlitchCameraShader::OnRenderImage(std::vector<ScreenPass>& passes) {
    if (!material_) return;
    material_->SetFloat("_GlitchInterval", GlitchInterval);
    material_->SetFloat("_GlitchRate", GlitchRate);
    material_->SetFloat("_ResHorizontal", HorizontalResolution);
    material_->SetFloat("_ResVertical", VerticalResolution);
    material_->SetFloat("_WhiteNoiseIntensity", WhiteNoiseIntensity);
    material_->SetFloat("_WaveNoiseIntensity", WaveNoiseIntensity);
    material_->SetFloat("_ScanlineGlitchEnabled", EnableScanlineGlitch ? 1.0f : 0.0f);
    material_->SetFloat("_BlockGlitchEnabled", EnableBlockGlitch ? 1.0f : 0.0f);
    material_->SetFloat("_ShakeGlitchEnabled", EnableShakeGlitch ? 1.0f : 0.0f);
    WriteOwnSettings(*material_);
    Blit(*material_, passes);
}

}  // namespace soul
