#include "ship/ShipWarpGun.h"

#include <algorithm>

#include "run/GameChanger.h"
#include "ship/ShipMain.h"
#include "ship/WeaponSupport.h"

namespace soul {

using namespace platform;

namespace {

/// Keeps a warp off the walls: a touch past them would put the ship outside the arena.
constexpr float kWallMargin = 0.6f;

vec2 InsideArena(vec2 to) {
    const GameChanger* arena = GameChanger::instance.get();
    if (!arena || !arena->leftWall || !arena->rightWall || !arena->topWall || !arena->botWall)
        return to;
    const float left = arena->leftWall->position().x + kWallMargin;
    const float right = arena->rightWall->position().x - kWallMargin;
    const float bot = arena->botWall->position().y + kWallMargin;
    const float top = arena->topWall->position().y - kWallMargin;
    if (left > right || bot > top) return to;
    return vec2(std::clamp(to.x, left, right), std::clamp(to.y, bot, top));
}

}  // namespace

void ShipWarpGun::GoodClick(vec3 cursor) {
    rotateToMouse(cursor);
}

void ShipWarpGun::OnHold(vec3 cursor) {
    if (warped) return;
    holdTimer += Time::unscaledDeltaTime;
    if (holdTimer > kSlowAfter) WeaponSupport::TimeOverride(kSlowTimeScale, kSlowPriority);
    if (holdTimer > kWidenAfter) WeaponSupport::CamSize(1.4f, 10.0f);
    if (holdTimer <= kWarpAfter) return;
    WeaponSupport::UseFuel(60.0f);  // one frame's worth: the warp itself needs no fuel
    WeaponSupport::Play("WarpGunWarp");
    warped = true;
    slow = true;
    ShipMain* s = ship();
    if (s && s->myAnim && s->myAnim->controller() &&
        s->myAnim->controller()->FindParameter("warp") >= 0)
        s->myAnim->SetTrigger("warp");
    transform().SetPosition(vec3(InsideArena(vec2(cursor)), 0.0f));
    CameraBack();
}

void ShipWarpGun::OnIdle() {
    if (!slow) return;
    slowTimer += Time::unscaledDeltaTime;
    const bool fuelLeft = WeaponSupport::UseFuel(0.5f);
    if (!fuelLeft || slowTimer > 1.0f) EndSlow();
}

void ShipWarpGun::EndSlow() {
    slowTimer = 0.0f;
    WeaponSupport::SetRecharge(true);
    WeaponSupport::EndTimeOverride(kAfterWarpPriority);
    // The slow-down after a warp is the hold's own slow motion: an empty gauge or its second
    // running out must lift it even while the touch is still held.
    if (slow) WeaponSupport::EndTimeOverride(kSlowPriority);
    slow = false;
}

void ShipWarpGun::CameraBack() {
    WeaponSupport::CamSize(1.0f, 1.0f);
}

void ShipWarpGun::OnClickUp(vec3 /*cursor*/) {
    WeaponSupport::EndTimeOverride(kSlowPriority);
    CameraBack();
    SetVelocity(3.0f);
    if (holdTimer < kTapUnder && ammo > 0) {
        WeaponSupport::MuzzleFlash();
        WeaponSupport::Play("WarpGunFire");
        slow = false;
        WeaponSupport::SetRecharge(true);
        WeaponSupport::EndTimeOverride(kAfterWarpPriority);
        --ammo;
        SetAmmoText();
        Shoot(0.0f);
    }
    warped = false;
    holdTimer = 0.0f;
}

void ShipWarpGun::OnDisable() {
    WeaponSupport::SetRecharge(true);
    WeaponSupport::EndTimeOverride(kAfterWarpPriority);
    // Taken over mid-hold (a stun, a grip), the hold's slow motion and wide view end too:
    // no release will come to end them.
    if (holdTimer > kSlowAfter || slow) {
        WeaponSupport::EndTimeOverride(kSlowPriority);
        CameraBack();
    }
    holdTimer = 0.0f;
    slowTimer = 0.0f;
    warped = slow = false;
}

}  // namespace soul
