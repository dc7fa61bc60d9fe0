#pragma once

#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"

namespace soul {

/// Moves the HUD off screen and back, on ToggleHide or the "h" key (clean screenshots): this
/// layout and every HudPart of the scene.
class HideHud : public platform::Component {
  public:
    platform::Ref<platform::RectTransform> HUD;
    platform::vec2 returnPos{0.0f};
    /// The HUD's buttons in the world (they carry the touch colliders), moved with it.
    platform::Ref<platform::Transform> worldHud;
    platform::vec3 worldReturnPos{0.0f};
    bool hidden = false;

    void ToggleHide();

    void OnEnable() override;
    void Update() override;
    void Messages(platform::MessageTable& t) override;

    /// Where a hidden HUD goes: far above the screen.
    static constexpr platform::vec2 kHiddenPos{0.0f, 2000.0f};
};

}  // namespace soul
