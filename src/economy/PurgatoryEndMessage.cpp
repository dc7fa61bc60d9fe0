#include "economy/PurgatoryEndMessage.h"

#include "menus/PauseButton.h"
#include "presentation/CamController.h"
#include "run/GameChanger.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void PurgatoryEndMessage::Messages(MessageTable& t) {
    t.on("Continue", &PurgatoryEndMessage::Continue);
}

void PurgatoryEndMessage::Continue() {
    if (hardModeMessage) hardModeMessage->SetActive(false);
    messageLock = false;
}

void PurgatoryEndMessage::Start() {
    StartRoutine(Interlude());
}

Routine PurgatoryEndMessage::Interlude() {
    if (!heart) heart = FindGameObject(kHeartName);
    co_await WaitForSecondsRealtime(2.5f);

    StatsHolder* stats = StatsHolder::instance.get();
    if (stats && !stats->hardUnlocked) {
        stats->hardUnlocked = true;
        stats->SaveSettings();
        if (hardModeMessage) hardModeMessage->SetActive(true);
        messageLock = true;
    }
    auto released = [this] { return !messageLock; };
    co_await WaitUntil(released);

    RebuildArena();
    co_await WaitForSecondsRealtime(1.0f);

    if (myAnim) myAnim->SetTrigger("fade");
    co_await WaitForSecondsRealtime(5.0f);

    PauseButton::HoldArena(false);
    gameObject().SetActive(false);
}

// Recentres the ship, then restores the walls, bounds, spikes and camera. The arena's references
// come first, with the global ship and camera as fallbacks. Without an arena the camera still gets
// its default size, follow speed and target, but the wall and bounds steps are skipped.
void PurgatoryEndMessage::RebuildArena() {
    GameChanger* gc = GameChanger::instance.get();
    GameObject* ship = gc && gc->player ? gc->player.get() : nullptr;
    if (!ship && ShipMain::instance) ship = &ShipMain::instance->gameObject();
    if (ship) ship->transform().SetPosition(vec3(0.0f));
    CamController* cam = gc && gc->camCont ? gc->camCont.get() : CamController::instance.get();
    if (gc) {
        for (Transform* wall :
             {gc->topWall.get(), gc->botWall.get(), gc->leftWall.get(), gc->rightWall.get()}) {
            // The walls may be switched off at this point, so each one present is turned on again.
            if (wall) wall->gameObject().SetActive(true);
        }
        if (cam) cam->clampToWalls = true;
        gc->SetBattleBounds(kArenaWidth, kArenaHeight);
        gc->ActivateSpikes();
    }
    if (cam) {
        cam->defaultCamSize = kCamSize;
        if (gc) gc->SetCamSize(kCamSize, 3.0f);
        cam->flwSpeed = 10.0f;
        cam->lockToShip = true;
        if (ship) cam->target = ship;
    }
    if (heart) Destroy(*heart);
    if (newBG) Instantiate(newBG, vec3(0.0f, 36.0f, 0.0f), transform().rotation());
}

}  // namespace soul
