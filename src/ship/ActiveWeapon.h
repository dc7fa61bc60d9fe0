#pragma once

#include "platform/core/Core.h"

namespace soul {

class HUD_Manager;

/// The HUD button showing the active weapon: a tap opens the weapon selection (the game
/// slows, the view closes in on the ship) or closes it again.
class ActiveWeapon : public platform::Component {
  public:
    platform::Ref<HUD_Manager> h_m;

    void clicked();

    void Awake() override;
    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
