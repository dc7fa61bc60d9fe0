#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

class HUD_Manager;

/// The HUD button of one equipped weapon: a tap switches the ship to it. While the weapon
/// selection is open it stands at its slot; otherwise it rests, hidden and untouchable, at
/// its return place.
class InActiveWeapon : public platform::Component {
  public:
    std::string myName;
    /// Stands for the active weapon: it takes no slot.
    bool active = false;
    platform::Ref<HUD_Manager> h_m;
    platform::Ref<platform::Transform> returnSlot;
    /// The slot the HUD gave it last.
    platform::Ref<platform::Transform> mySlot;
    platform::Ref<platform::CircleCollider2D> myCollider;
    /// Shows the HUD's ring for selected or not.
    platform::Ref<platform::SpriteRenderer> myGraphic;
    platform::Ref<platform::SpriteRenderer> CircleGraphic;
    platform::Ref<platform::SpriteRenderer> WeaponGraphic;
    /// The equipped weapon's slot it was made for (the keys 1 to 4 pick by it); -1 unset.
    int weaponSlot = -1;
    /// Share of the way to its place covered per real second.
    float moveSpeed = 18.0f;
    /// Local scale when shown.
    float shownScale = 0.8f;

    /// Switches the ship to this button's weapon, unless a stun or grip holds the controls.
    void clicked();
    /// Leaves the weapon selection; the button's animation may call it.
    void StopSlowdown();

    /// Standing at its slot: the selection is open and it is not the active weapon.
    bool isOut() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
