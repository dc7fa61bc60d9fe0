#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The button into the shop of a game scene: the shop camera, and the music fades out.
class EnterShop : public platform::Component {
  public:
    /// Volume per second of real time at which every music stem fades out.
    static constexpr float kMusicFade = 0.3f;

    void OpenShop();
};

}  // namespace soul
