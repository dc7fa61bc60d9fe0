/*
 * Turns touches, keys and the wheel into calls on the HUD buttons, the pause button and the ship's
 * active weapon. Each frame Update looks at Escape first, then stops unless a living ship is in an
 * unpaused arena, then runs the desk keys before the touches. A finger's first contact decides its
 * owner: those on a HUD button are remembered by id until they lift, while the rest share one hold
 * flag that ties press, hold and release together.
 */
#include "ship/InputManager.h"

#include "menus/PauseButton.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "presentation/AudioManager.h"
#include "presentation/HUD_Manager.h"
#include "run/GameChanger.h"
#include "ship/BaseWeapon.h"
#include "ship/CycleButton.h"
#include "ship/InActiveWeapon.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {

constexpr float kDryFirePush = 7.0f;
constexpr Key kSlotKeys[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};

void OpenPause() {
    if (PauseButton* pause = PauseButton::instance.get()) pause->clicked();
}

}  // namespace

void InputManager::Start() {
    instance = this;
    mouseMask = LayerMask::GetMask("hud");
}

// The reference is cleared only if it still points here, so destroying an older instance does not
// drop its successor.
void InputManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void InputManager::OnApplicationPause(bool paused) {
    // A window that loses its focus stops the game as a phone leaving the app would.
    if (paused) OpenPause();
}

void InputManager::Update() {
    if (Input::GetKeyDown(Key::Escape)) OpenPause();
    const GameChanger* arena = GameChanger::instance.get();
    // HandleTouches uses the ship without a null check and relies on this test. Escape is read
    // above it, so the pause button can still be reached when the ship is dead or the arena
    // paused.
    if (!ShipMain::instance || ShipMain::dead || (arena && arena->paused)) return;
    DeskKeys();
    HandleTouches();
}

void InputManager::DeskKeys() {
    HUD_Manager* hud = HUD_Manager::instance.get();
    for (int slot = 0; slot < 4; ++slot) {
        if (!Input::GetKeyDown(kSlotKeys[slot])) continue;
        if (InActiveWeapon* button = hud ? hud->ButtonOfSlot(slot) : nullptr) button->clicked();
    }
    const float wheel = Input::mouseScrollDelta().y;
    // Away from the player steps forward, one step a frame however fast the wheel spins.
    if (wheel != 0.0f) CycleButton::Cycle(wheel > 0.0f);
}

void InputManager::HandleTouches() {
    ShipMain* ship = ShipMain::instance.get();
    const Camera* cam = Camera::main();
    if (Input::touchCount() == 0 || !cam) return;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        CursorPosition = cam->ScreenToWorldPoint(vec3(touch.position, 0.0f));
        // Fetched anew for each touch, because a button pressed by an earlier finger in the same
        // frame may have switched the weapon.
        BaseWeapon* weapon = ship->activeWeapon.get();
        HUD_Manager* hud = HUD_Manager::instance.get();
        // A finger that pressed a HUD button stays the button's: resting or lifting it never
        // steers the ship, even while another finger holds.
        if (buttonFingers_.contains(touch.fingerId)) {
            // Forgetting the id here lets a later finger that is given the same id start afresh.
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
                buttonFingers_.erase(touch.fingerId);
            continue;
        }
        if (touch.phase == TouchPhase::Began) {
            if (Collider2D* button = Physics2D::OverlapPoint(vec2(CursorPosition), mouseMask)) {
                buttonFingers_.insert(touch.fingerId);
                button->gameObject().SendMessage("clicked");
                continue;
            }
            if (!weapon) continue;
            if (weapon->isDry()) {
                if (AudioManager* audio = AudioManager::instance.get()) audio->Play("dryfire");
                // A dry weapon still turns and pushes the ship, but hold is not set, so this press
                // by itself leads to no OnHold or OnClickUp.
                weapon->SetVelocity(kDryFirePush);
                weapon->rotateToMouse(CursorPosition);
                return;
            }
            hold = true;
            weapon->OnClick(CursorPosition);
            if (hud) hud->ExitWeaponSelection();
        } else if (touch.phase == TouchPhase::Ended) {
            // A release counts only after a press that set hold.
            if (!hold) continue;
            if (weapon) weapon->OnClickUp(CursorPosition);
            if (hud) hud->ExitWeaponSelection();
            hold = false;
        } else if (hold && weapon) {
            weapon->OnHold(CursorPosition);
        }
    }
}

}  // namespace soul
