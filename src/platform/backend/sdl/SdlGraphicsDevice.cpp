#include "platform/backend/sdl/SdlGraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"

namespace platform {

// Flush casts the Vertex array straight to SDL_Vertex, so the size and the offsets of colour and
// uv must agree. A mismatch stops the build here.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

// The result is source + destination * (1 - source alpha). A source of colour 128 and alpha 128
// over 100 gives about 178; with alpha 0 the same colour is simply added, giving 228.
SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlGraphicsDevice::SdlGraphicsDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) name_ = info.name;
    if (SDL_Texture* probe =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        premultiplied_ = SDL_SetTextureBlendMode(probe, PremultipliedBlend()) == 0;
        SDL_DestroyTexture(probe);
    }
    effects_ = std::make_unique<GlScreenEffects>(renderer_);
}

// The finished device owns both the surface and the renderer drawing into it. If the renderer
// cannot be made, the surface is freed before throwing.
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

namespace {

constexpr int kPageSize = 2048;
constexpr int kMaxPacked = 512;  // glyph pages too
// Edge pixels are repeated this far around each packed sprite, so filtering
// at a sprite's border never reads its neighbour.
constexpr int kGutter = 2;

}  // namespace

SdlGraphicsDevice::~SdlGraphicsDevice() {
    effects_.reset();  // its textures go before the renderer
    for (Placement& p : placements_) {
        if (p.own && p.texture) SDL_DestroyTexture(p.texture);
    }
    for (Page& page : pages_) SDL_DestroyTexture(page.texture);
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Fills the last page in rows from left to right, each row as high as its tallest block. A 100x50
// sprite takes 104x54 with its gutter; at penX 1960 that would reach 2064, past 2048, so a new row
// starts. Returns false when the sprite is too large or no page can be made, and the caller then
// gives it its own texture.
bool SdlGraphicsDevice::PackIntoAtlas(const Sprite& s, Placement& p) {
    const int w = s.pixels.width + 2 * kGutter, h = s.pixels.height + 2 * kGutter;
    if (s.pixels.width > kMaxPacked || s.pixels.height > kMaxPacked) return false;
    Page* page = pages_.empty() ? nullptr : &pages_.back();
    if (page && page->penX + w > kPageSize) {
        page->penX = 0;
        page->penY += page->rowH;
        page->rowH = 0;
    }
    if (!page || page->penY + h > kPageSize) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
        if (!t) return false;
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        pages_.push_back(Page{t, 0, 0, 0});
        // Taken again after push_back, which may have moved the pages in memory.
        page = &pages_.back();
    }
    p.texture = page->texture;
    p.x = page->penX + kGutter;
    p.y = page->penY + kGutter;
    // The uv rectangle leaves the gutter out: for a 100-pixel-wide sprite at x = 2, u runs from
    // 2/2048 to 102/2048.
    p.uvOffset = vec2(p.x, p.y) / static_cast<float>(kPageSize);
    p.uvScale = vec2(s.pixels.width, s.pixels.height) / static_cast<float>(kPageSize);
    page->penX += w;
    page->rowH = std::max(page->rowH, h);
    return true;
}

void SdlGraphicsDevice::UploadToAtlas(const Sprite& s, const Placement& p) {
    const int w = s.pixels.width + 2 * kGutter, h = s.pixels.height + 2 * kGutter;
    std::vector<uint8_t> block(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the edge pixels into the gutter: for a width of 100, block columns 0 to
        // 2 read sprite column 0, and columns 101 to 103 read column 99.
        const int sy = std::clamp(y - kGutter, 0, s.pixels.height - 1);
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - kGutter, 0, s.pixels.width - 1);
            uint8_t* d = &block[(static_cast<size_t>(y) * w + x) * 4];
            std::copy_n(s.pixels.at(sx, sy), 4, d);
            if (premultiplied_) {
                // Adding 127 rounds to nearest: colour 200 at alpha 128 becomes 100. Full alpha
                // leaves the colour unchanged.
                for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((d[c] * d[3] + 127) / 255);
            }
        }
    }
    const SDL_Rect r{p.x - kGutter, p.y - kGutter, w, h};
    SDL_UpdateTexture(p.texture, &r, block.data(), w * 4);
}

// Returns null for an empty sprite or when no texture can be made. The pointer leads into
// placements_, which a later call may resize, so use it before calling Place again. A new revision
// is uploaded into the same spot, so the sprite must keep its size.
const SdlGraphicsDevice::Placement* SdlGraphicsDevice::Place(const Sprite& s) {
    if (s.pixels.empty()) return nullptr;
    if (s.id >= placements_.size()) placements_.resize(s.id + 1);
    Placement& p = placements_[s.id];
    if (p.texture && p.revision == s.revision) return &p;
    if (!p.texture) {
        if (!PackIntoAtlas(s, p)) {
            p.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  s.pixels.width, s.pixels.height);
            if (!p.texture) return nullptr;
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
            p.own = true;
        }
    }
    if (p.own) {
        std::vector<uint8_t> rgba = s.pixels.rgba;
        if (premultiplied_) {
            for (size_t i = 0; i < rgba.size(); i += 4) {
                for (int c = 0; c < 3; ++c)
                    rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * rgba[i + 3] + 127) / 255);
            }
        }
        SDL_UpdateTexture(p.texture, nullptr, rgba.data(), s.pixels.width * 4);
    } else {
        UploadToAtlas(s, p);
    }
    p.revision = s.revision;
    return &p;
}

void SdlGraphicsDevice::Flush(SDL_Texture* texture, BlendMode blend) {
    // Covers the first batch of a frame, when no run has been started yet.
    if (!texture || runIndices_.empty()) return;
    SDL_SetTextureBlendMode(texture, premultiplied_                 ? PremultipliedBlend()
                                     : blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                     : blend == BlendMode::Opaque   ? SDL_BLENDMODE_NONE
                                                                    : SDL_BLENDMODE_BLEND);
    ++drawCalls_;
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(runVertices_.data()),
                       static_cast<int>(runVertices_.size()), runIndices_.data(),
                       static_cast<int>(runIndices_.size()));
    runVertices_.clear();
    runIndices_.clear();
}

void SdlGraphicsDevice::Draw(const RenderFrame& frame) {
    auto byte = [](float v) {
        return static_cast<Uint8>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    // With screen passes the frame is drawn into a texture first; without them, straight out.
    const bool post = !frame.passes.empty() && screenEffects() &&
                      effects_->Begin(Screen::outputWidth(), Screen::outputHeight());
    SDL_SetRenderDrawColor(renderer_, byte(frame.clearColor.r), byte(frame.clearColor.g),
                           byte(frame.clearColor.b), 255);
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
    // Neighbouring batches on one atlas page with one blend go out as one call. With
    // premultiplied colour every blend is the same: additive is alpha 0.
    SDL_Texture* runTexture = nullptr;
    BlendMode runBlend = BlendMode::Alpha;
    for (const DrawBatch& b : frame.batches) {
        const Placement* p = Place(b.sprite ? *b.sprite : SpriteFactory::White());
        if (!p) continue;
        if (p->texture != runTexture || (!premultiplied_ && b.blend != runBlend)) {
            Flush(runTexture, runBlend);
            runTexture = p->texture;
            runBlend = b.blend;
        }
        const int base = static_cast<int>(runVertices_.size());
        for (uint32_t i = 0; i < b.vertexCount; ++i) {
            Vertex v = frame.vertices[b.firstVertex + i];
            v.u = p->uvOffset.x + v.u * p->uvScale.x;
            v.v = p->uvOffset.y + v.v * p->uvScale.y;
            if (premultiplied_) {
                v.r = static_cast<uint8_t>((v.r * v.a + 127) / 255);
                v.g = static_cast<uint8_t>((v.g * v.a + 127) / 255);
                v.b = static_cast<uint8_t>((v.b * v.a + 127) / 255);
                if (b.blend == BlendMode::Additive) v.a = 0;
                if (b.blend == BlendMode::Opaque) v.a = 255;
            }
            runVertices_.push_back(v);
        }
        for (uint32_t i = 0; i < b.indexCount; ++i) {
            runIndices_.push_back(base + frame.indices[b.firstIndex + i]);
        }
    }
    Flush(runTexture, runBlend);
    if (post) {
        effects_->Finish(frame.passes, Screen::offsetX(), Screen::offsetY(), Screen::width(),
                         Screen::height());
    }
}

// Read between Draw and Present, since SDL does not keep the back buffer's contents after
// presenting. On false, `out` has been resized but holds no usable picture.
bool SdlGraphicsDevice::ReadPixels(PixelBuffer& out) {
    // The whole output, letterbox bars and all: what the window shows.
    out = PixelBuffer(Screen::outputWidth(), Screen::outputHeight());
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                             out.width * 4) != 0) {
        return false;
    }
    for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the picture is opaque
    return true;
}

void SdlGraphicsDevice::Present() {
    // An offscreen device has no window to show; its picture is fetched with ReadPixels.
    if (!surface_) SDL_RenderPresent(renderer_);
}

}  // namespace platform
