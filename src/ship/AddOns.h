#pragma once

#include "platform/core/Core.h"

namespace soul {

/// The scene's templates of the weapons' attachments. Registered as `instance` at creation.
class AddOns : public platform::Component {
  public:
    static inline platform::Ref<AddOns> instance;

    const platform::Prefab* sniperSight = nullptr;
    const platform::Prefab* flameThrower = nullptr;
    const platform::Prefab* grenadeLauncher = nullptr;
    const platform::Prefab* claymore = nullptr;
    const platform::Prefab* kamikaze = nullptr;

    /// A copy of `prefab` at the weapon's place, turned `turn` degrees, as a child of the
    /// ship when `onShip`; null when the scene has no attachments or no such template.
    static platform::GameObject* Attach(const platform::Prefab* AddOns::*which,
                                        platform::Component& weapon, float turn, bool onShip);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace soul
