#pragma once

#include "platform/effects/ImageEffect.h"

namespace platform {

/// The arcade-monitor look on its camera's picture: curved glass, scan lines, dark corners
/// and colour bleed.
class CrtEffect : public ImageEffect {
  public:
    CrtSettings settings;

    void OnRenderImage(std::vector<ScreenPass>& passes) override;
};

}  // namespace platform
