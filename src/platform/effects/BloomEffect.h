#pragma once

#include "platform/effects/ImageEffect.h"

namespace platform {

/// Glow around the bright parts of its camera's picture. A higher downsample is the cheaper
/// bloom.
class BloomEffect : public ImageEffect {
  public:
    BloomSettings settings;

    void OnRenderImage(std::vector<ScreenPass>& passes) override;
};

}  // namespace platform
