#pragma once

#include "platform/core/EngineService.h"

namespace platform {

class Engine;
class Renderer2D;

/// No window and no device: the same game with cameras, visibility, UI layout and
/// pointer routing, fed by pushed input (tests, the bot). With offscreenDrawing a
/// software renderer draws the frames that are captured (--screenshot).
class HeadlessBackend : public EngineService {
  public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool offscreenDrawing = false;
    };

    /// Sets the screen size and adds this backend with the platform services.
    static Renderer2D& Install(Engine& engine, const Options& options);
    static Renderer2D& Install(Engine& engine) { return Install(engine, Options{}); }
};

}  // namespace platform
