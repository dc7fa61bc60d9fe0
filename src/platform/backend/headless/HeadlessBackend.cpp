/*
 * Sets the engine up to run without a window, registering the platform services with a CPU
 * graphics device only when offscreen drawing is asked for.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/PlatformServices.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/CpuGraphicsDevice.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"

namespace platform {

Renderer2D& HeadlessBackend::Install(Engine& engine, const Options& options) {
    Application::isHeadless = true;
    Screen::SetOutputSize(options.width, options.height);
    Screen::fullScreen = false;
    engine.AddService(std::make_unique<HeadlessBackend>());
    // Stays null without offscreenDrawing, so AddPlatformServices is handed no device at all.
    std::unique_ptr<GraphicsDevice> device;
    if (options.offscreenDrawing)
        device = std::make_unique<CpuGraphicsDevice>(options.width, options.height);
    Renderer2D& renderer = AddPlatformServices(engine, std::move(device));
    renderer.drawOnlyCaptures = true;
    return renderer;
}

}  // namespace platform
