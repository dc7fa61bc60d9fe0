#pragma once

#include <memory>

#include "platform/core/Core.h"
#include "platform/effects/ImageEffect.h"
#include "platform/effects/Material.h"

namespace soul {

/// The glitch on the game camera: while enabled, every drawn frame goes through the glitch
/// shader with these settings. GlitchManager switches it on for bursts.
class MobileGlitchCameraShader : public platform::ImageEffect {
  public:
    static constexpr const char* kShaderName = "Custom/Mobile Glitchy Footage Shader";

    float GlitchInterval = 5.0f;
    float GlitchRate = 0.9f;
    float HorizontalResolution = 640.0f;
    float VerticalResolution = 480.0f;
    float WhiteNoiseIntensity = 1.0f;
    float WaveNoiseIntensity = 1.0f;
    bool EnableScanlineGlitch = true;
    bool EnableBlockGlitch = true;
    bool EnableShakeGlitch = true;

    void OnEnableBlockGlitchChanged(bool on) { EnableBlockGlitch = on; }
    void OnEnableShakeGlitchChanged(bool on) { EnableShakeGlitch = on; }
    void OnEnableScanlineGlitchChanged(bool on) { EnableScanlineGlitch = on; }

    /// The material the settings go to; null while disabled.
    const platform::Material* material() const { return material_.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRenderImage(std::vector<platform::ScreenPass>& passes) override;

  protected:
    /// The shader the material is made from, found by name.
    virtual const char* shaderName() const { return kShaderName; }
    /// What a twin writes to the material beyond the shared settings.
    virtual void WriteOwnSettings(platform::Material&) const {}

  private:
    void MakeMaterial();
    std::unique_ptr<platform::Material> material_;
};

}  // namespace soul
