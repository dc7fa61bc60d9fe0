#pragma once

#include <memory>
#include <vector>

#include "platform/render/GraphicsDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

/// Draws frames through an SDL renderer: a window's (OpenGL) or an offscreen
/// software one. Sprite textures are uploaded on first use and again when a
/// sprite's revision changes.
class SdlGraphicsDevice : public GraphicsDevice {
public:
    /// Draws with `renderer`, which the caller keeps alive and destroys after this.
    explicit SdlGraphicsDevice(SDL_Renderer* renderer);
    /// An offscreen software renderer drawing into its own w x h picture (no video needed).
    static std::unique_ptr<SdlGraphicsDevice> CreateSoftware(int width, int height);
    ~SdlGraphicsDevice() override;

    void Draw(const RenderFrame& frame) override;
    bool ReadPixels(PixelBuffer& out) override;
    void Present() override;
    const char* name() const override { return name_; }

private:
    SDL_Texture* TextureFor(const Sprite& sprite);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // owned, offscreen only
    bool ownsRenderer_ = false;
    const char* name_ = "sdl";
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint32_t revision = 0;
    };
    std::vector<Uploaded> textures_;
};

}  // namespace platform
