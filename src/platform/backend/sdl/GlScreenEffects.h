#pragma once

#include <memory>
#include <vector>

#include "platform/render/ScreenPass.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

/// The screen passes on the GPU, for a window drawn by SDL's OpenGL renderer: the frame is
/// drawn into a texture, then run through small GLSL programs in SDL's own GL context, the
/// last one onto the window. SDL's GL state is saved around the passes and put back.
class GlScreenEffects {
  public:
    /// Works only when `renderer` is SDL's OpenGL one and the context can compile shaders.
    explicit GlScreenEffects(SDL_Renderer* renderer);
    ~GlScreenEffects();
    GlScreenEffects(const GlScreenEffects&) = delete;
    GlScreenEffects& operator=(const GlScreenEffects&) = delete;

    /// False on any other renderer, or once the programs failed to build.
    bool available() const;
    /// Sends SDL's drawing into the frame texture (output size); false when it cannot.
    bool Begin(int outputWidth, int outputHeight);
    /// Runs `passes` over the game rectangle (x, y, w, h in output pixels, top-left origin)
    /// of the frame texture onto the window, whose letterbox bars are left black.
    void Finish(const std::vector<ScreenPass>& passes, int x, int y, int w, int h);

  private:
    struct Gl;
    bool Build();
    bool opengl_ = false;
    bool tried_ = false;
    std::unique_ptr<Gl> gl_;
    SDL_Renderer* renderer_;
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
};

}  // namespace platform
