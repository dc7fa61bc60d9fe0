#include "presentation/CamController.h"

#include <algorithm>

#include "menus/PauseButton.h"
#include "platform/render/Screen.h"
#include "presentation/MusicManager.h"
#include "run/GameChanger.h"
#include "ship/ShipMain.h"

namespace soul {
namespace {

using platform::vec2;
using platform::vec3;

constexpr float kDepth = -10.0f;
constexpr float kTempTargetSeconds = 0.4f;
constexpr float kShipFollowSpeed = 10.0f;
constexpr float kCreditsFadeRate = 10.0f;

/// While the walls slide the limits can cross; the camera then sits midway between them.
float SafeClamp(float v, float lo, float hi) {
    // std::clamp is undefined when lo exceeds hi, so crossed limits are handled first: lo 3 and hi
    // 1 give 2, whatever v is.
    if (lo > hi) return (lo + hi) / 2;
    return std::clamp(v, lo, hi);
}

}  // namespace

void CamController::Awake() {
    instance = this;
    shipClamp = 1.0f;
}

void CamController::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CamController::Start() {
    platform::GameObject* found = ShipMain::instance ? &ShipMain::instance->gameObject() : nullptr;
    ship = found;
    target = found;
    if (GameChanger* gc = GameChanger::instance.get()) {
        rightWall = gc->rightWall;
        leftWall = gc->leftWall;
        topWall = gc->topWall;
        botWall = gc->botWall;
    }
}

void CamController::SetTarget(platform::GameObject* nextTarget, float fSpeed) {
    target = nextTarget;
    flwSpeed = fSpeed;
}

void CamController::SetTargetTemp(platform::GameObject* nextTarget, float fSpeed) {
    // Ends an earlier temporary follow, whose last step would otherwise pull the camera back to
    // the ship in the middle of this one.
    StopAllRoutines();
    StartRoutine(TempTarget(nextTarget, fSpeed));
}

platform::Routine CamController::TempTarget(platform::Ref<platform::GameObject> nextTarget,
                                            float fSpeed) {
    target = nextTarget;
    flwSpeed = fSpeed;
    co_await platform::WaitForSecondsRealtime(kTempTargetSeconds);
    // The camera goes back to the ship, not to whatever target it had before the call.
    target = ship;
    flwSpeed = kShipFollowSpeed;
}

void CamController::SwitchToCredits() {
    if (cutScene) cutScene->SetActive(true);
    PauseButton::HoldArena(true);
    if (MusicManager* music = MusicManager::instance.get()) {
        music->SetTrackFade(kCreditsFadeRate, kCreditsFadeRate, kCreditsFadeRate, kCreditsFadeRate);
        music->SetTrackVolumes(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (mainCam) mainCam->gameObject().SetActive(false);
    if (creditCam) creditCam->SetEnabled(true);
}

// Narrows in three steps: limits from the walls, a box around the ship inside them, then the focus
// point clamped into that box.
void CamController::ComputeBounds() {
    const bool danger = ShipMain::instance && ShipMain::instance->inDanger;
    if (!target) target = ship;
    // In danger the ship is the focus whatever the target is; this takes effect only while
    // LateUpdate uses boundedTarget.
    platform::GameObject* focus = (danger || !target) ? ship.get() : target.get();

    vertExtent = currentCamSize;
    const float aspect =
        mainCam ? mainCam->aspect()
                : static_cast<float>(platform::Screen::width()) / platform::Screen::height();
    // The size is a half-height, so the half-width follows from the aspect: size 7 at 16:9 gives
    // about 12.4.
    horizExtent = aspect * currentCamSize;

    const GameChanger* gc = GameChanger::instance.get();
    const float arenaW = gc ? gc->width : 0.0f;
    const float arenaH = gc ? gc->height : 0.0f;
    // When the view is wider than the arena, or a wall is unset, x is pinned to 0. Otherwise the
    // limit is where the view's edge meets the wall: a right wall at 20 with a half-width of 12.4
    // stops the camera at 7.6.
    if (arenaW < 2 * horizExtent || !rightWall || !leftWall) {
        rightBound = leftBound = 0;
    } else {
        rightBound = rightWall->position().x - horizExtent;
        leftBound = leftWall->position().x + horizExtent;
    }
    if (arenaH < 2 * vertExtent || !topWall || !botWall) {
        topBound = botBound = 0;
    } else {
        topBound = topWall->position().y - vertExtent;
        botBound = botWall->position().y + vertExtent;
    }

    if (ship) {
        const vec2 s(ship->transform().position());
        // With the ship at x 7, shipClamp 1 and wall limits of -7.6 and 7.6, the camera may sit
        // between 6 and 7.6.
        shipRightBound = SafeClamp(s.x + shipClamp, leftBound, rightBound);
        shipLeftBound = SafeClamp(s.x - shipClamp, leftBound, rightBound);
        shipTopBound = SafeClamp(s.y + shipClamp, botBound, topBound);
        shipBotBound = SafeClamp(s.y - shipClamp, botBound, topBound);
    } else {
        shipRightBound = rightBound;
        shipLeftBound = leftBound;
        shipTopBound = topBound;
        shipBotBound = botBound;
    }

    const vec2 f = focus ? vec2(focus->transform().position()) : vec2(transform().position());
    xTarg = SafeClamp(f.x, shipLeftBound, shipRightBound);
    yTarg = SafeClamp(f.y, shipBotBound, shipTopBound);
    boundedTarget = vec3(xTarg, yTarg, kDepth);
}

void CamController::LateUpdate() {
    const float dt = platform::Time::unscaledDeltaTime;
    // The size changes before ComputeBounds, which reads it. Capping the share at 1 keeps a long
    // frame from overshooting: speed 3 over 0.5 seconds would be 1.5, and lands exactly on the
    // target instead.
    currentCamSize += (targetCamSize - currentCamSize) * std::min(zoomSpeed * dt, 1.0f);

    ComputeBounds();

    vec3 goal = transform().position();
    if (target && lockToShip && clampToWalls) {
        goal = boundedTarget;
    } else if (target) {
        // With either lock off the target is followed without limits, but the depth stays at -10
        // rather than taking the target's.
        goal = vec3(vec2(target->transform().position()), kDepth);
    }
    const vec3 here = transform().position();
    transform().SetPosition(here + (goal - here) * std::min(flwSpeed * dt, 1.0f));

    platform::Camera* cam = platform::Camera::main();
    // A current camera without this tag keeps its own size.
    if (cam && cam->gameObject().CompareTag("MainCamera")) cam->orthographicSize = currentCamSize;
}

}  // namespace soul
