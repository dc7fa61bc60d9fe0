#include "ship/EscapeWeapon.h"

#include "economy/PerkManager.h"
#include "presentation/AudioManager.h"
#include "presentation/CamController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void EscapeWeapon::OnEnable() {
    const StatsHolder* sh = StatsHolder::instance.get();
    escapePower = sh ? sh->GetUpgradeStat("escape", 1) : 0.0f;
    if (PerkManager::Check("escapist")) escapePower += 2.0f;
    EndSelectPause();
    ShipMain* s = ship();
    if (s) s->inDanger = true;
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->Play("shock");
        audio->Play("screaming");
    }
    if (TimeManager* tm = TimeManager::instance.get()) tm->StartTimeOverride(kTimeScale, kPriority);
    escapeForce = 0.0f;
    if (s) s->gripped = true;
    if (VolatileBurst() && s && s->prevWeapon) s->SwitchWeapons(s->prevWeapon->myName);
}

void EscapeWeapon::OnDisable() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopPlaying("screaming");
    if (TimeManager* tm = TimeManager::instance.get()) tm->EndTimeOverride(kPriority);
    GameChanger* arena = GameChanger::instance.get();
    if (arena && arena->camCont) arena->SetCamSize(arena->camCont->defaultCamSize, 5.0f);
    if (ShipMain* s = ship()) {
        s->gripped = false;
        s->inDanger = false;
    }
}

void EscapeWeapon::OnIdle() {
    ShipMain* s = ship();
    if (!s) return;
    // A freeze frame (the grip's own, a kill's) releases the time scale when it ends: ask
    // again, so the ship stays in slow motion for as long as it is held.
    TimeManager* tm = TimeManager::instance.get();
    if (tm && tm->currentPriority() < kPriority) tm->StartTimeOverride(kTimeScale, kPriority);
    s->GrippedActions();
    // Dragged back to where it was caught; the more grip, the harder.
    const vec3 here = transform().position();
    const vec3 toPoint = s->gripPoint - here;
    const float maxStep = (s->gripCounter * 2.0f + 6.0f) * Time::deltaTime;
    const float dist = glm::length(toPoint);
    transform().SetPosition(dist <= maxStep || dist <= 0.0f ? s->gripPoint
                                                            : here + toPoint / dist * maxStep);
    if (s->gripCounter == 0.0f && s->prevWeapon) {
        SetVelocity(5.0f);
        s->SwitchWeapons(s->prevWeapon->myName);
    }
}

void EscapeWeapon::GoodClick(vec3 cursor) {
    rotateToMouse(cursor);
    escapeForce += escapePower;
    SetVelocity(escapeForce);
}

}  // namespace soul
