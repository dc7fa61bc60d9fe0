/*
 * Runs one HUD layout: Start makes a button for each equipped weapon, and the ring, picture and
 * ammunition text then follow the ship's active weapon. StartSelectPause slows the game through a
 * TimeManager override, which ExitWeaponSelection or EndSelectPause releases. The selectPause flag
 * guards both, so ending twice does nothing.
 */
#include "presentation/HUD_Manager.h"

#include <string>

#include "presentation/CamController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/BaseWeapon.h"
#include "ship/InActiveWeapon.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

// While no buttons exist yet ShowShip is skipped here; Start calls it once they have been made.
void HUD_Manager::OnEnable() {
    instance = this;
    // A layout switched on mid-game (the settings changed) takes over what the last one showed.
    if (!weapons.empty()) ShowShip();
}

void HUD_Manager::OnDisable() {
    // The scene ending (or the HUD going away) must not leave the game in slow motion.
    EndSelectPause();
    selecting = false;
    if (instance.get() == this) instance.reset();
}

void HUD_Manager::Start() {
    if (const StatsHolder* sh = StatsHolder::instance.get()) {
        for (const StatsHolder::weaponReference& w : sh->weaponRefs) {
            if (w.equipped && w.myHudElement) AddWeapon(*w.myHudElement, w.slot);
        }
    }
    ShowShip();
}

void HUD_Manager::ShowShip() {
    const ShipMain* ship = ShipMain::instance.get();
    BaseWeapon* active = ship ? ship->activeWeapon.get() : nullptr;
    if (!active) return;
    ChangeWeaponTo(active->myName);
    // The buttons are ringed on any layout, but only the registered one asks the weapon for its
    // ammunition text.
    if (instance.get() == this) active->SetAmmoText();
}

void HUD_Manager::AddWeapon(const Prefab& weapon, int slot) {
    // A slot out of range or left empty puts the button at the HUD's own position and leaves its
    // mySlot alone. The test for negative values comes before the cast, which would turn -1 into a
    // huge index.
    const bool placed = slot >= 0 && slot < static_cast<int>(weaponSlots.size()) &&
                        weaponSlots[static_cast<size_t>(slot)];
    const vec3 at =
        placed ? weaponSlots[static_cast<size_t>(slot)]->position() : transform().position();
    GameObject& copy = Instantiate(weapon, at, transform().rotation(), &transform());
    copy.transform().SetLocalScale(vec3(0.8f, 0.8f, 1.0f));
    InActiveWeapon* button = copy.GetComponent<InActiveWeapon>();
    if (!button) return;
    // Awake has listed it; now the layout's places.
    button->weaponSlot = slot;
    if (placed) button->mySlot = weaponSlots[static_cast<size_t>(slot)];
    if (!button->returnSlot) button->returnSlot = returnSlot;
    const ShipMain* ship = ShipMain::instance.get();
    // Run again for each new button, so that it gets the right ring at once.
    if (ship && ship->activeWeapon) ChangeWeaponTo(ship->activeWeapon->myName);
}

void HUD_Manager::SetAmmoText(int ammo, bool isActive) {
    if (ammoText) ammoText->text = isActive ? std::to_string(ammo) : std::string();
}

// With the second of three buttons active, the first gets slot 0 and the third slot 1. The active
// button, and those beyond the last slot, keep the mySlot they had.
void HUD_Manager::CalculateSlots() {
    size_t next = 0;
    for (const Ref<InActiveWeapon>& w : weapons) {
        if (!w || w->active) continue;
        if (next < weaponSlots.size()) w->mySlot = weaponSlots[next];
        ++next;
    }
}

// A name that no button carries leaves them all unselected and the large picture unchanged.
void HUD_Manager::ChangeWeaponTo(const std::string& name) {
    for (const Ref<InActiveWeapon>& w : weapons) {
        if (!w) continue;
        w->active = w->myName == name;
        if (w->myGraphic) w->myGraphic->sprite = w->active ? activeSprite : innactiveSprite;
        if (w->active && w->WeaponGraphic) SetActiveWeaponGraphic(w->WeaponGraphic->sprite);
    }
}

void HUD_Manager::SetActiveWeaponGraphic(const Sprite* sprite) {
    if (activeButtonGraphic) activeButtonGraphic->sprite = sprite;
}

void HUD_Manager::ExitWeaponSelection() {
    if (!selectPause) return;
    selecting = false;
    GameChanger* arena = GameChanger::instance.get();
    CamController* cam = arena ? arena->camCont.get() : nullptr;
    if (cam) cam->flwSpeed = kFollowSpeed;
    if (ShipMain* ship = ShipMain::instance.get()) ship->overrideTimeSheild = false;
    if (arena && cam) arena->SetCamSize(cam->defaultCamSize, kZoomSpeed);
    // StartSelectPause lowered this target as well as taking the override; the target is restored
    // here, and the call below ends the override.
    if (TimeManager* tm = TimeManager::instance.get()) tm->targetTimeScale = 1.0f;
    EndSelectPause();
}

void HUD_Manager::StartSelectPause() {
    selectPause = true;
    if (TimeManager* tm = TimeManager::instance.get()) {
        tm->targetTimeScale = kSelectTimeScale;
        tm->StartTimeOverride(kSelectTimeScale, kSelectPriority);
    }
}

void HUD_Manager::EndSelectPause() {
    if (!selectPause) return;
    selectPause = false;
    if (TimeManager* tm = TimeManager::instance.get()) tm->EndTimeOverride(kSelectPriority);
    // Whatever ended the choosing (a stun, a grip), the time shield and the camera's pace
    // must not stay as the selection left them.
    if (ShipMain* ship = ShipMain::instance.get()) ship->overrideTimeSheild = false;
    if (CamController* cam = CamController::instance.get()) cam->flwSpeed = kFollowSpeed;
}

// Searches by weaponSlot, which AddWeapon sets; CalculateSlots changes only mySlot, so the answer
// does not shift with the active weapon.
InActiveWeapon* HUD_Manager::ButtonOfSlot(int slot) const {
    for (const Ref<InActiveWeapon>& w : weapons) {
        if (w && w->weaponSlot == slot) return w.get();
    }
    return nullptr;
}

}  // namespace soul
