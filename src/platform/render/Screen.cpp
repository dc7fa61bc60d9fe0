/*
 * Fits the largest design-aspect picture into the output and converts points between output pixels
 * (y down) and picture pixels (y up), using the static sizes SetOutputSize last stored.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Screen::SetOutputSize(int w, int h) {
    outW_ = std::max(w, 1);
    outH_ = std::max(h, 1);
    // Wider than 16:9 keeps the full height: 2000 x 900 gives a 1600 x 900 picture with 200 pixels
    // either side.
    if (static_cast<float>(outW_) / outH_ > kDesignAspect) {
        gameH_ = outH_;
        gameW_ = std::min(outW_, static_cast<int>(std::lround(outH_ * kDesignAspect)));
    } else {
        gameW_ = outW_;
        gameH_ = std::min(outH_, static_cast<int>(std::lround(outW_ / kDesignAspect)));
    }
    gameW_ = std::max(gameW_, 1);
    gameH_ = std::max(gameH_, 1);
    offX_ = (outW_ - gameW_) / 2;
    offY_ = (outH_ - gameH_) / 2;
}

void Screen::Reset() {
    fullScreen = false;
    SetOutputSize(kDefaultWidth, kDefaultHeight);
}

vec2 Screen::OutputToScreen(vec2 p) {
    return vec2(p.x - offX_, static_cast<float>(gameH_) - (p.y - offY_));
}

vec2 Screen::ScreenToOutput(vec2 s) {
    return vec2(s.x + offX_, static_cast<float>(gameH_) - s.y + offY_);
}

}  // namespace platform
