/*
 * A weapon button that slides out to its slot while the HUD is selecting and back again
 * afterwards. isOut makes that choice anew each frame, and Update eases position and scale toward
 * it; a click asks the ship to switch to this weapon. Awake enters the button in the HUD's list
 * and OnDestroy takes it out.
 */
#include "ship/InActiveWeapon.h"

#include <algorithm>

#include "presentation/HUD_Manager.h"
#include "presentation/HudPicker.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void InActiveWeapon::Awake() {
    h_m = gameObject().GetComponentInParent<HUD_Manager>();
    if (h_m) h_m->weapons.emplace_back(this);
    if (HudPicker* picker = HudPicker::instance.get()) {
        picker->AddSprite(CircleGraphic.get());
        picker->AddSprite(WeaponGraphic.get());
    }
}

void InActiveWeapon::OnDestroy() {
    if (h_m)
        std::erase_if(h_m->weapons, [this](const Ref<InActiveWeapon>& w) { return w == this; });
}

bool InActiveWeapon::isOut() const {
    return h_m && h_m->selecting && !active && mySlot;
}

void InActiveWeapon::Update() {
    const bool out = isOut();
    const Transform* place = out ? mySlot.get() : returnSlot.get();
    // Real time: the selection slows the game almost to a stop.
    const float step = std::min(moveSpeed * Time::unscaledDeltaTime, 1.0f);
    // Each frame covers a share of the distance left: with a step of 0.25, a gap of 100 shrinks by
    // 25 and then by 18.75. The cap at 1 makes a long frame land on the goal instead of
    // overshooting.
    if (place) {
        const vec3 here = transform().position();
        transform().SetPosition(here + (place->position() - here) * step);
    }
    const float s = transform().localScale().x;
    const float goal = out ? shownScale : 0.0f;
    const float next = s + (goal - s) * step;
    transform().SetLocalScale(vec3(next, next, 1.0f));
    // The collider follows the state at once, so a button still shrinking on its way back no
    // longer takes touches.
    if (myCollider) myCollider->SetEnabled(out);
}

void InActiveWeapon::clicked() {
    ShipMain* ship = ShipMain::instance.get();
    // A stunned or gripped ship has to fight its way out; no button frees it.
    if (!ship || ShipMain::dead || ship->inDanger) return;
    ship->SwitchWeapons(myName);
}

void InActiveWeapon::StopSlowdown() {
    if (h_m) h_m->ExitWeaponSelection();
}

void InActiveWeapon::Messages(MessageTable& t) {
    t.on("clicked", &InActiveWeapon::clicked);
    t.on("StopSlowdown", &InActiveWeapon::StopSlowdown);
}

}  // namespace soul
