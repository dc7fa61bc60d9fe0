#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

/// Glow around bright colour: what passes the threshold is blurred at a fraction of the
/// picture's size and added back.
struct BloomSettings {
    /// Brightness (0..1) above which a pixel glows.
    float threshold = 0.5f;
    float intensity = 1.3f;
    /// The glow is blurred at 1/downsample of the picture's size; more is cheaper and softer.
    int downsample = 4;
    /// Blur reach in pixels of the small picture.
    float radius = 3.0f;
};

/// The arcade monitor: a curved glass, dark scan lines, dark corners and colour that bleeds
/// sideways.
struct CrtSettings {
    float curvature = 0.05f;
    /// How dark the gaps between lines are (0..1).
    float scanlines = 0.3f;
    /// Picture lines per game-picture height.
    float lineCount = 360.0f;
    float vignette = 0.35f;
    /// Sideways red/blue offset, in thousandths of the picture's width.
    float bleed = 0.8f;
};

/// A torn picture: shaking, offset bands, torn lines, split colour and noise. A lower
/// interval and rate glitch more often and harder.
struct GlitchSettings {
    /// Seconds between new glitch patterns.
    float interval = 5.0f;
    /// 0..1: the share of calm; 1 - rate is how much of the picture tears.
    float rate = 0.9f;
    float resolutionX = 640.0f;
    float resolutionY = 480.0f;
    float whiteNoise = 1.0f;
    float waveNoise = 1.0f;
    vec4 tint{1.0f};
    bool scanline = true;
    bool block = true;
    bool shake = true;
    /// Real seconds; drives the pattern.
    float time = 0.0f;
};

enum class ScreenPassKind : uint8_t { Bloom, Crt, Glitch };

/// One full-screen pass over the finished game picture, in the order the frame lists them.
struct ScreenPass {
    ScreenPassKind kind = ScreenPassKind::Crt;
    BloomSettings bloom;
    CrtSettings crt;
    GlitchSettings glitch;
};

}  // namespace platform
