#pragma once

#include "platform/core/Math.h"

namespace platform {

/// The output and the game picture inside it. The game picture keeps the design
/// aspect (16:9), letterboxed in the output. Screen coordinates everywhere in the
/// engine (touches, mouse, cameras, UI) are pixels of the game picture with the
/// origin at its bottom-left corner, y up.
class Screen {
  public:
    static constexpr float kDesignAspect = 16.0f / 9.0f;

    /// Width and height of the game picture in pixels.
    static int width() { return gameW_; }
    static int height() { return gameH_; }
    /// Drawable output pixels (the window, or the headless frame).
    static int outputWidth() { return outW_; }
    static int outputHeight() { return outH_; }
    /// Left and top margins of the game picture in the output (letterbox bars).
    static int offsetX() { return offX_; }
    static int offsetY() { return offY_; }
    /// Sets the output size and fits the 16:9 game picture in it.
    static void SetOutputSize(int w, int h);
    /// Output pixels (top-left origin) to screen coordinates.
    static vec2 OutputToScreen(vec2 outputPixel);
    /// Screen coordinates to output pixels (top-left origin).
    static vec2 ScreenToOutput(vec2 screen);

    /// Back to a windowed 1280 x 720 output.
    static void Reset();

    static inline bool fullScreen = false;

  private:
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
    static inline int outW_ = kDefaultWidth, outH_ = kDefaultHeight;
    static inline int gameW_ = kDefaultWidth, gameH_ = kDefaultHeight;
    static inline int offX_ = 0, offY_ = 0;
};

}  // namespace platform
