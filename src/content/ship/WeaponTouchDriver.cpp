/*
 * Turns the frame's touches into click, hold and release calls on the ship's active weapon,
 * following one finger from its start to its end.
 */
#include "content/ship/WeaponTouchDriver.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "run/GameChanger.h"
#include "ship/BaseWeapon.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void WeaponTouchDriver::Update() {
    ShipMain* ship = ShipMain::instance.get();
    const Camera* cam = Camera::main();
    const GameChanger* arena = GameChanger::instance.get();
    if (!ship || ShipMain::dead || !cam || (arena && arena->paused)) return;
    if (Input::GetKeyDown(Key::E) || Input::GetKeyDown(Key::Tab)) ship->CycleWeapons(true);
    if (Input::GetKeyDown(Key::Q)) ship->CycleWeapons(false);
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // While a finger is held, the others are passed over: with finger 2 tracked, finger 3 is
        // ignored until 2 ends. The value -1 means that none is tracked.
        if (finger_ >= 0 && t.fingerId != finger_) continue;
        BaseWeapon* weapon = ship->activeWeapon.get();
        const vec3 at = cam->ScreenToWorldPoint(vec3(t.position, 0.0f));
        if (t.phase == TouchPhase::Began) {
            if (finger_ >= 0 || !weapon) continue;
            finger_ = t.fingerId;
            weapon->OnClick(at);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (t.fingerId != finger_) continue;
            // Let go even when there is no weapon, so that the next touch can be taken up.
            finger_ = -1;
            if (weapon) weapon->OnClickUp(at);
        } else if (t.fingerId == finger_ && weapon) {
            weapon->OnHold(at);
        }
    }
}

}  // namespace soul
