#pragma once

#include <vector>

#include "platform/render/ScreenPass.h"

namespace platform {

/// The screen passes on the CPU, for pictures drawn without a GPU (headless screenshots).
/// The same formulas as the window's shaders, so a screenshot shows what a window shows.
class CpuScreenEffects {
  public:
    /// An opaque linear colour picture, row 0 at the top.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<vec3> pixels;
        vec3 Sample(vec2 uv) const;  // bilinear, clamped at the edges
        vec3& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    };

    /// Runs `passes` in order over the rectangle (x, y, w, h) of `image` (`width` pixels a row).
    static void Apply(const std::vector<ScreenPass>& passes, std::vector<vec3>& image, int width,
                      int x, int y, int w, int h);

    static void Bloom(const BloomSettings& s, Picture& pic);
    static void Crt(const CrtSettings& s, Picture& pic);
    static void Glitch(const GlitchSettings& s, Picture& pic);
    /// The noise both paths share: 0..1 from a point.
    static float Hash(vec2 p);
};

}  // namespace platform
