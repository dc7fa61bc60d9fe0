#include "platform/backend/sdl/SdlGraphicsDevice.h"

#include <SDL.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"

namespace platform {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) name_ = info.name;
}

std::unique_ptr<SdlGraphicsDevice> SdlGraphicsDevice::CreateSoftware(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("cannot make a frame: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot start software drawing: ") + SDL_GetError());
    }
    auto dev = std::make_unique<SdlGraphicsDevice>(r);
    dev->surface_ = surface;
    dev->ownsRenderer_ = true;
    return dev;
}

SdlGraphicsDevice::~SdlGraphicsDevice() {
    for (Uploaded& u : textures_) {
        if (u.texture) SDL_DestroyTexture(u.texture);
    }
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* SdlGraphicsDevice::TextureFor(const Sprite& s) {
    if (s.id >= textures_.size()) textures_.resize(s.id + 1);
    Uploaded& u = textures_[s.id];
    if (u.texture && u.revision == s.revision) return u.texture;
    if (!u.texture) {
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      s.pixels.width, s.pixels.height);
        if (!u.texture) return nullptr;
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(u.texture, nullptr, s.pixels.rgba.data(), s.pixels.width * 4);
    u.revision = s.revision;
    return u.texture;
}

void SdlGraphicsDevice::Draw(const RenderFrame& frame) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const auto* verts = reinterpret_cast<const SDL_Vertex*>(frame.vertices.data());
    for (const DrawBatch& b : frame.batches) {
        SDL_Texture* tex = TextureFor(b.sprite ? *b.sprite : SpriteFactory::White());
        if (!tex) continue;
        SDL_SetTextureBlendMode(tex, b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                     : b.blend == BlendMode::Opaque ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, tex, verts + b.firstVertex, static_cast<int>(b.vertexCount),
                           frame.indices.data() + b.firstIndex, static_cast<int>(b.indexCount));
    }
}

bool SdlGraphicsDevice::ReadPixels(PixelBuffer& out) {
    out = PixelBuffer(Screen::width(), Screen::height());
    const SDL_Rect rect{Screen::offsetX(), Screen::offsetY(), Screen::width(), Screen::height()};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                             out.width * 4) != 0) {
        return false;
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the picture is opaque
    return true;
}

void SdlGraphicsDevice::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

}  // namespace platform
