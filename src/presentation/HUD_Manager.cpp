#include "presentation/HUD_Manager.h"

#include <string>

#include "presentation/CamController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"

namespace soul {

void HUD_Manager::OnEnable() {
    instance = this;
}

void HUD_Manager::OnDisable() {
    // The scene ending (or the HUD going away) must not leave the game in slow motion.
    EndSelectPause();
    if (instance.get() == this) instance.reset();
}

void HUD_Manager::SetAmmoText(int ammo, bool isActive) {
    if (ammoText) ammoText->text = isActive ? std::to_string(ammo) : std::string();
}

void HUD_Manager::ExitWeaponSelection() {
    if (!selectPause) return;
    selecting = false;
    GameChanger* arena = GameChanger::instance.get();
    CamController* cam = arena ? arena->camCont.get() : nullptr;
    if (cam) cam->flwSpeed = 10.0f;
    if (ShipMain* ship = ShipMain::instance.get()) ship->overrideTimeSheild = false;
    if (arena && cam) arena->SetCamSize(cam->defaultCamSize, 20.0f);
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
}

}  // namespace soul
