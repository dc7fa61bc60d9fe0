#pragma once

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// The HUD's weapon side: the ammunition text and the weapon selection mode. Registered as
/// `instance` while it is enabled.
class HUD_Manager : public platform::Component {
  public:
    static inline platform::Ref<HUD_Manager> instance;

    /// The weapon selection mode is open.
    bool selecting = false;
    /// The selection has slowed the game; cleared when the ship is stunned or gripped.
    bool selectPause = false;
    platform::Ref<platform::Text> ammoText;

    /// Shows `ammo` as a bare number when `isActive` (the weapon uses ammunition), else nothing.
    void SetAmmoText(int ammo, bool isActive);
    /// Told of every soul coin taken; the HUD shows no soul count during play.
    void SetSoulText() {}
    /// Leaves the selection mode when it slowed the game; the view returns to normal.
    void ExitWeaponSelection();
    /// The selection mode slows the game to kSelectTimeScale (time override kSelectPriority).
    void StartSelectPause();
    /// Ends the selection's slow motion; a stun or grip calls it as it takes over.
    void EndSelectPause();

    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kSelectTimeScale = 0.05f;
    static constexpr int kSelectPriority = 3;
};

}  // namespace soul
