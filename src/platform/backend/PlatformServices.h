#pragma once

#include <memory>

#include "platform/render/GraphicsDevice.h"

namespace platform {

class Engine;
class Renderer2D;

/// Adds the services every backend shares, in frame order: input, the renderer
/// (drawing on `device`, or nothing when null) and the UI's event system. Finds
/// the system font first (throws ContentError when there is none).
Renderer2D& AddPlatformServices(Engine& engine, std::unique_ptr<GraphicsDevice> device);

}  // namespace platform
