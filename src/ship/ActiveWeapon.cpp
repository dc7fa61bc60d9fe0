/*
 * Toggles the weapon selection from a HUD button. The "clicked" message leads to one method, which
 * reads `selecting` on the HUD to decide between opening and closing. Opening and closing undo
 * each other's changes to camera size, slow motion and the ship's time shield override, so a
 * change to one branch usually needs its counterpart in the other.
 */
#include "ship/ActiveWeapon.h"

#include "presentation/CamController.h"
#include "presentation/HUD_Manager.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void ActiveWeapon::Awake() {
    // A reference that was already set is kept; the search is a fallback.
    if (!h_m) h_m = gameObject().GetComponentInParent<HUD_Manager>();
}

void ActiveWeapon::clicked() {
    HUD_Manager* hud = h_m.get();
    ShipMain* ship = ShipMain::instance.get();
    // Choosing while stunned or gripped would hand the controls back early.
    if (!hud || !ship || ShipMain::dead || ship->inDanger) return;
    hud->CalculateSlots();
    GameChanger* arena = GameChanger::instance.get();
    CamController* cam = arena ? arena->camCont.get() : nullptr;
    if (hud->selecting) {
        if (cam) cam->flwSpeed = HUD_Manager::kFollowSpeed;
        if (arena && cam) arena->SetCamSize(cam->defaultCamSize, HUD_Manager::kZoomSpeed);
        if (TimeManager* tm = TimeManager::instance.get()) tm->targetTimeScale = 1.0f;
        // Also gives the time shield back, which closing by this button would otherwise keep.
        hud->EndSelectPause();
        ship->overrideTimeSheild = false;
        hud->selecting = false;
        return;
    }
    if (cam) cam->SetTarget(&ship->gameObject(), HUD_Manager::kSelectFollowSpeed);
    ship->overrideTimeSheild = true;
    // The zoom is a factor on the resting size, which is itself left unchanged so that closing can
    // return to it.
    if (arena && cam)
        arena->SetCamSize(cam->defaultCamSize * HUD_Manager::kSelectZoom, HUD_Manager::kZoomSpeed);
    hud->StartSelectPause();
    hud->selecting = true;
}

void ActiveWeapon::Messages(MessageTable& t) {
    t.on("clicked", &ActiveWeapon::clicked);
}

}  // namespace soul
