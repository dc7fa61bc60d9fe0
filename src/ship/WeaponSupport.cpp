/*
 * Gives weapons short static calls into the sound, camera, time, fuel, pool and ship singletons.
 * An instance is looked up afresh on each call and tested for null, so no pointer is kept between
 * calls, and without its manager a call does nothing or returns false, 0 or null.
 */
#include "ship/WeaponSupport.h"

#include "presentation/AudioManager.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "run/TimeManager.h"
#include "ship/FuelCounter.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {

CamController* Cam() {
    GameChanger* arena = GameChanger::instance.get();
    return arena ? arena->camCont.get() : nullptr;
}

}  // namespace

void WeaponSupport::Play(const std::string& sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play(sound);
}

void WeaponSupport::PlayOnce(const std::string& sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->noInteruptPlay(sound);
}

void WeaponSupport::Stop(const std::string& sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopPlaying(sound);
}

void WeaponSupport::Shake(float duration, float magnitude) {
    GameChanger* arena = GameChanger::instance.get();
    // The arena's own shaker comes first; the CamShake singleton stands in when there is no arena
    // or it has none.
    CamShake* shaker =
        arena && arena->camShaker ? arena->camShaker.get() : CamShake::instance.get();
    if (shaker) shaker->StartShake(duration, magnitude);
}

void WeaponSupport::TimeOverride(float scale, int priority) {
    if (TimeManager* tm = TimeManager::instance.get()) tm->StartTimeOverride(scale, priority);
}

void WeaponSupport::EndTimeOverride(int priority) {
    if (TimeManager* tm = TimeManager::instance.get()) tm->EndTimeOverride(priority);
}

void WeaponSupport::CamSize(float shareOfDefault, float speed) {
    if (CamController* cam = Cam()) {
        // Only the target is set here. With a default size of 5, a share of 0.8 makes it 4.
        cam->targetCamSize = cam->defaultCamSize * shareOfDefault;
        if (speed != kKeepZoomSpeed) cam->zoomSpeed = speed;
    }
}

float WeaponSupport::DefaultCamSize() {
    CamController* cam = Cam();
    return cam ? cam->defaultCamSize : 0.0f;
}

FuelCounter* WeaponSupport::Fuel() {
    return FuelCounter::instance.get();
}

bool WeaponSupport::UseFuel(float perSecond) {
    FuelCounter* fuel = Fuel();
    // A missing gauge counts as an empty one, so callers drop their fuel-fed effect, as ShipSniper
    // does with its slow motion.
    return fuel && fuel->UseFuel(perSecond);
}

void WeaponSupport::SetRecharge(bool on) {
    // The setting stays until the next call, so a weapon that turns recharge off must turn it on
    // again, also when it is disabled in mid-use.
    if (FuelCounter* fuel = Fuel()) fuel->recharge = on;
}

void WeaponSupport::Creep(Component& weapon, float speed) {
    Transform& t = weapon.transform();
    // Moves the transform directly and leaves the body's velocity alone. Scaled time makes the
    // creep slow down with the game: at speed 5, a frame of 0.02 seconds moves it 0.1 units.
    t.SetPosition(t.position() + t.up() * (speed * Time::deltaTime));
}

GameObject* WeaponSupport::FromMuzzle(const std::string& pool) {
    ShipMain* ship = ShipMain::instance.get();
    PoolManager* pools = PoolManager::instance.get();
    if (!ship || !ship->spawnPoint || !pools) return nullptr;
    // Taking the rotation from spawnPoint as well makes the object face the way the muzzle does.
    return pools->pools[pool].GetObject(ship->spawnPoint->position(), ship->spawnPoint->rotation());
}

void WeaponSupport::MuzzleFlash() {
    ShipMain* ship = ShipMain::instance.get();
    if (ship && ship->muzzleFlash_Anim) ship->muzzleFlash_Anim->SetTrigger("shot");
}

}  // namespace soul
