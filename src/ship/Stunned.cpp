/*
 * Steers the ship while it tumbles from a blow. Enabling frees the body's rotation, changes the
 * zoom and sets inDanger; disabling puts these back. In between, each tap raises speed by
 * escapePower, and the delayed Reinable switches to prevWeapon, which in turn disables this
 * weapon.
 */
#include "ship/Stunned.h"

#include "presentation/AudioManager.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void Stunned::OnEnable() {
    // Boosts gained by tapping during an earlier stun do not carry over.
    speed = 1.0f;
    EndSelectPause();
    ShipMain* s = ship();
    if (s && s->myRB) s->myRB->SetFreezeRotation(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("shock");
    if (GameChanger* arena = GameChanger::instance.get()) arena->SetCamSize(4.0f, 20.0f);
    if (s) s->inDanger = true;
    const StatsHolder* sh = StatsHolder::instance.get();
    escapePower = sh ? sh->GetUpgradeStat("escape", 2) : 0.0f;
    // A stun does not slow the game; the target is only a record.
    if (TimeManager* tm = TimeManager::instance.get()) tm->targetTimeScale = kTargetTimeScale;
    VolatileBurst();
}

void Stunned::OnDisable() {
    // Whoever took over (a grip, say) owns the controls now; no late return may steal them.
    CancelInvoke("Reinable");
    ShipMain* s = ship();
    if (s && s->myRB) s->myRB->SetFreezeRotation(true);
    GameChanger* arena = GameChanger::instance.get();
    if (arena && arena->camCont) arena->SetCamSize(arena->camCont->defaultCamSize, 5.0f);
    if (s) s->inDanger = false;
    if (TimeManager* tm = TimeManager::instance.get()) tm->targetTimeScale = 1.0f;
}

void Stunned::ReinableIn(float stunTime) {
    // Only the latest stun's delay counts; a return left from an earlier one would end this stun
    // too soon.
    CancelInvoke("Reinable");
    Invoke("Reinable", stunTime);
}

void Stunned::Reinable() {
    ShipMain* s = ship();
    if (s && s->prevWeapon) s->SwitchWeapons(s->prevWeapon->myName);
}

void Stunned::GoodClick(vec3 cursor) {
    GameChanger* arena = GameChanger::instance.get();
    if (CamShake* shaker =
            arena && arena->camShaker ? arena->camShaker.get() : CamShake::instance.get())
        shaker->StartShake(0.1f, 0.1f);
    rotateToMouse(cursor);
    // With an escapePower of 0.5, three taps give 1.5, 2 and 2.5; without a StatsHolder it stays
    // at 1.
    speed += escapePower;
    ShipMain* s = ship();
    // A ship still flying faster than speed from the blow keeps its velocity, so the tap only
    // turns it.
    if (s && s->myRB && glm::length(s->myRB->velocity()) < speed) SetVelocity(speed);
}

void Stunned::Messages(MessageTable& t) {
    t.on("Reinable", &Stunned::Reinable);
}

}  // namespace soul
