#include "platform/effects/ImageEffect.h"

#include "platform/core/Time.h"
#include "platform/effects/Material.h"

namespace platform {

bool ImageEffect::Blit(const Material& m, std::vector<ScreenPass>& passes) {
    const std::string& name = m.shader().name();
    if (name != "Custom/Mobile Glitchy Footage Shader" && name != "Custom/Glitchy Footage Shader") {
        return false;
    }
    ScreenPass p;
    p.kind = ScreenPassKind::Glitch;
    GlitchSettings& g = p.glitch;
    g.interval = m.GetFloat("_GlitchInterval", g.interval);
    g.rate = m.GetFloat("_GlitchRate", g.rate);
    g.resolutionX = m.GetFloat("_ResHorizontal", g.resolutionX);
    g.resolutionY = m.GetFloat("_ResVertical", g.resolutionY);
    g.whiteNoise = m.GetFloat("_WhiteNoiseIntensity", g.whiteNoise);
    g.waveNoise = m.GetFloat("_WaveNoiseIntensity", g.waveNoise);
    g.tint = m.GetColor("_GlitchColor", g.tint);
    g.scanline = m.GetFloat("_ScanlineGlitchEnabled", 1.0f) != 0.0f;
    g.block = m.GetFloat("_BlockGlitchEnabled", 1.0f) != 0.0f;
    g.shake = m.GetFloat("_ShakeGlitchEnabled", 1.0f) != 0.0f;
    g.time = Time::unscaledTime;
    passes.push_back(p);
    return true;
}

}  // namespace platform
