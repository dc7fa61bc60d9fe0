#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace soul {

class InActiveWeapon;

/// One HUD layout's weapon side: the weapon buttons in their fixed slots, the ammunition text
/// and the weapon selection mode. Registered as `instance` while it is enabled, so the layout
/// on show is the one everybody talks to.
class HUD_Manager : public platform::Component {
  public:
    static inline platform::Ref<HUD_Manager> instance;

    /// The weapon selection mode is open.
    bool selecting = false;
    /// The selection has slowed the game; cleared when the ship is stunned or gripped.
    bool selectPause = false;
    /// Where the weapon buttons rest while the selection is closed.
    platform::Ref<platform::Transform> returnSlot;
    /// The fixed HUD positions of weapon buttons, by slot number.
    std::vector<platform::Ref<platform::Transform>> weaponSlots;
    /// Every weapon button of this layout, in the order they were made.
    std::vector<platform::Ref<InActiveWeapon>> weapons;
    platform::Ref<platform::SpriteRenderer> activeButtonGraphic;
    platform::Ref<platform::Text> ammoText;
    /// A weapon button's ring when not selected and when selected.
    const platform::Sprite* innactiveSprite = nullptr;
    const platform::Sprite* activeSprite = nullptr;

    /// A copy of `weapon` (a weapon's HUD button) at `weaponSlots[slot]`, under this HUD.
    void AddWeapon(const platform::Prefab& weapon, int slot);
    /// Shows `ammo` as a bare number when `isActive` (the weapon uses ammunition), else nothing.
    void SetAmmoText(int ammo, bool isActive);
    /// Told of every soul coin taken; the HUD shows no soul count during play.
    void SetSoulText() {}
    /// Every button that is not the active weapon's takes the next slot, in list order.
    void CalculateSlots();
    /// Rings the button of `name` as selected and every other one as not.
    void ChangeWeaponTo(const std::string& name);
    void SetActiveWeaponGraphic(const platform::Sprite* sprite);
    /// Leaves the selection mode when it slowed the game; the view returns to normal.
    void ExitWeaponSelection();
    /// The selection mode slows the game to kSelectTimeScale (time override kSelectPriority).
    void StartSelectPause();
    /// Ends the selection's slow motion; a stun or grip calls it as it takes over.
    void EndSelectPause();
    /// The button of the equipped weapon placed in `slot` when the HUD was made, or null.
    InActiveWeapon* ButtonOfSlot(int slot) const;

    void OnEnable() override;
    void OnDisable() override;
    /// Its first frame: a button for every equipped weapon, then the ship's current state.
    void Start() override;

    static constexpr float kSelectTimeScale = 0.05f;
    static constexpr int kSelectPriority = 3;
    /// Follow speeds of the camera with the selection closed and open.
    static constexpr float kFollowSpeed = 10.0f;
    static constexpr float kSelectFollowSpeed = 50.0f;
    static constexpr float kZoomSpeed = 20.0f;
    /// The view while choosing, as a share of the default camera size.
    static constexpr float kSelectZoom = 0.8f;

  private:
    /// Shows what the ship has now: the active weapon's ring, picture and ammunition.
    void ShowShip();
};

}  // namespace soul
