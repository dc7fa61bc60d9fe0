/*
 * Registers the shared services with the engine, which takes ownership of them, and hands back the
 * renderer.
 */
#include "platform/backend/PlatformServices.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/EventSystem.h"

namespace platform {

Renderer2D& AddPlatformServices(Engine& engine, std::unique_ptr<GraphicsDevice> device) {
    // Runs first, so a throw here leaves the engine with no services added.
    Fonts::Init();
    engine.AddService(std::make_unique<InputService>());
    Renderer2D& renderer = engine.AddService(std::make_unique<Renderer2D>(std::move(device)));
    engine.AddService(std::make_unique<EventSystem>());
    return renderer;
}

}  // namespace platform
