#pragma once

#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace platform {

/// Draws frames on the CPU into its own picture: the headless screenshot device. Slower than
/// any GPU, but exact for triangles of every size and rotation, and the same on every machine.
class CpuGraphicsDevice : public GraphicsDevice {
  public:
    /// A picture the size of the whole output, `width` x `height` pixels.
    CpuGraphicsDevice(int width, int height);

    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(PixelBuffer& out) override;
    void Present() override {}
    const char* name() const override { return "cpu"; }

  private:
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Sprite* sprite,
                      BlendMode blend);

    int width_;
    int height_;
    std::vector<vec3> color_;  // linear 0..1 per pixel, opaque
};

}  // namespace platform
