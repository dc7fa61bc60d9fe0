#pragma once

#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace soul {

/// Swaps the game camera for the shop's.
class CamSwitcher : public platform::Component {
  public:
    static inline platform::Ref<CamSwitcher> instance;

    platform::Ref<platform::Camera> mainCam;
    platform::Ref<platform::Camera> shopCam;
    platform::Ref<platform::GameObject> shop;
    platform::Ref<platform::GameObject> bfConsole;

    /// Shows the shop, hides the console and swaps the game camera for the shop camera.
    void SwitchCams();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace soul
