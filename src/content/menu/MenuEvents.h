#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace soul {

class OpeningScene;

/// Hands the menu camera's animation events to the cabinet controller, which lives on the
/// room's own object (hidden while a machine's screen is up) and not on the camera.
class MenuEvents : public platform::Component {
  public:
    platform::Ref<OpeningScene> opening;

    void Messages(platform::MessageTable& t) override;

  private:
    void EndCinematic();
    void ActivateUI();
    void DeActivateUI();
    void EnterMachine();
    void StartLoad();
};

}  // namespace soul
