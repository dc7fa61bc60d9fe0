#pragma once

#include <memory>
#include <vector>

#include "platform/backend/sdl/GlScreenEffects.h"
#include "platform/render/GraphicsDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

/// Draws frames through an SDL renderer: a window's (OpenGL) or an offscreen
/// software one. Sprites are uploaded on first use (again when their revision
/// changes); small ones are packed into shared atlas pages so that neighbouring
/// batches of different sprites become one draw call.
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
    /// Draw calls sent in the last frame.
    int drawCalls() const { return drawCalls_; }
    /// Whether textures hold premultiplied colour, so alpha and additive sprites
    /// share one blend (and one draw call); the software renderer cannot.
    bool premultiplied() const { return premultiplied_; }
    /// Whether the frame's screen passes run here (on SDL's OpenGL renderer).
    bool screenEffects() const { return effects_ && effects_->available(); }

  private:
    /// Where a sprite lives on the device: a texture and its rectangle there (uv units).
    struct Placement {
        SDL_Texture* texture = nullptr;
        vec2 uvOffset{0.0f};
        vec2 uvScale{1.0f};
        uint32_t revision = 0;
        bool own = false;  // a texture of its own (destroyed with the device)
        int x = 0, y = 0;  // pixel origin in its atlas page
    };
    const Placement* Place(const Sprite& sprite);
    bool PackIntoAtlas(const Sprite& sprite, Placement& p);
    void UploadToAtlas(const Sprite& sprite, const Placement& p);
    void Flush(SDL_Texture* texture, BlendMode blend);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;  // owned, offscreen only
    bool ownsRenderer_ = false;
    const char* name_ = "sdl";
    bool premultiplied_ = false;
    int drawCalls_ = 0;
    std::vector<Placement> placements_;
    struct Page {
        SDL_Texture* texture;
        int penX, penY, rowH;
    };
    std::vector<Page> pages_;
    std::vector<Vertex> runVertices_;
    std::vector<int> runIndices_;
    std::unique_ptr<GlScreenEffects> effects_;
};

}  // namespace platform
