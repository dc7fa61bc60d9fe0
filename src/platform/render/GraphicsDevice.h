#pragma once

#include "platform/render/PixelBuffer.h"
#include "platform/render/RenderFrame.h"

namespace platform {

/// Where frames are drawn: a window's renderer or an offscreen one.
class GraphicsDevice {
  public:
    virtual ~GraphicsDevice() = default;
    /// Clears the output to the frame's clear colour and draws `frame`.
    virtual void Draw(const RenderFrame& frame) = 0;
    /// The game picture as drawn so far; call between Draw and Present.
    virtual bool ReadPixels(PixelBuffer& out) = 0;
    /// Shows the drawn frame (a window swap; nothing offscreen).
    virtual void Present() = 0;
    /// The renderer's name ("opengl", "software", ...).
    virtual const char* name() const = 0;
};

}  // namespace platform
