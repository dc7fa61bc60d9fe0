/*
 * A hold past kDrawAfter draws the blade: OnHold pays fuel, stops the gauge's refill, slows time
 * and changes the camera size. FoldIn undoes all of that and is shared by running dry, lifting the
 * touch and being disabled, so slow motion does not outlast the blade. The damage itself is dealt
 * by the BladeScript that Start finds on the attached object.
 */
#include "ship/Claymore.h"

#include "run/GameChanger.h"
#include "ship/AddOns.h"
#include "ship/BladeScript.h"
#include "ship/WeaponSupport.h"

namespace soul {

using namespace platform;

namespace {

void ArenaCamSize(float shareOfDefault) {
    if (GameChanger* arena = GameChanger::instance.get())
        arena->SetCamSize(WeaponSupport::DefaultCamSize() * shareOfDefault, 10.0f);
}

}  // namespace

void Claymore::Start() {
    if (GameObject* made = AddOns::Attach(&AddOns::claymore, *this, 0.0f, false)) {
        claymore = made;
        claymoreAnim = made->GetComponentInChildren<Animator>(true);
        ps = made->GetComponentInChildren<ParticleSystem>(true);
        bladeScript = made->GetComponentInChildren<BladeScript>(true);
    }
    if (bladeScript && myStats) {
        // The copy has to come first, because SetStats reads the blade's length, damage and swing
        // bonus out of it.
        bladeScript->myStats = *myStats;
        bladeScript->SetStats();
    }
    if (ps) ps->Stop();
    if (myStats) efficiency = myStats->miscThree;
}

void Claymore::OnIdle() {
    if (isOut) {
        if (!WeaponSupport::UseFuel(efficiency)) {
            FoldIn();
            dry_ = true;
        }
        WeaponSupport::Creep(*this, 10.0f);
    } else {
        WeaponSupport::Creep(*this, 6.0f);
    }
}

void Claymore::OnHold(vec3 cursor) {
    rotateToMouse(cursor);
    holdTimer += Time::deltaTime;
    // Without the dry mark, the gauge's own refill would draw the blade again a frame later.
    if (holdTimer <= kDrawAfter || dry_ || !WeaponSupport::UseFuel(efficiency)) return;
    WeaponSupport::SetRecharge(false);
    WeaponSupport::TimeOverride(kOutTimeScale, kOutPriority);
    ArenaCamSize(0.8f);
    if (claymoreAnim) claymoreAnim->SetBool("out", true);
    isOut = true;
    if (ps && !ps->isPlaying()) ps->Play();
}

void Claymore::OnClickUp(vec3 cursor) {
    if (holdTimer < kDrawAfter) {
        rotateToMouse(cursor);
        SetVelocity(10.0f);
    }
    FoldIn();
    holdTimer = 0.0f;
    dry_ = false;
}

void Claymore::FoldIn() {
    if (ps) ps->Stop();
    WeaponSupport::SetRecharge(true);
    WeaponSupport::EndTimeOverride(kOutPriority);
    if (claymoreAnim) claymoreAnim->SetBool("out", false);
    ArenaCamSize(1.0f);
    isOut = false;
}

void Claymore::OnDisable() {
    // This also runs when the blade was never drawn or is already folded, so every step in FoldIn
    // must bear repeating.
    FoldIn();
    holdTimer = 0.0f;
    dry_ = false;
}

}  // namespace soul
