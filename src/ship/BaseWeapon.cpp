/*
 * Provides the steps weapons share: loading stats, handling a tap, turning, moving and firing.
 * Switching on loads the current level's stats and picture under `myName`, and Start then fills
 * the magazine from them. A tap goes through OnClick, which either dry-fires or passes on to the
 * weapon's own GoodClick. The ship, the HUD and the pools are looked up when needed, and a step
 * whose target is absent is skipped.
 */
#include "ship/BaseWeapon.h"

#include <cassert>

#include "economy/PerkManager.h"
#include "presentation/AudioManager.h"
#include "presentation/HUD_Manager.h"
#include "run/PoolManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

ShipMain* BaseWeapon::ship() const {
    return GetComponent<ShipMain>();
}

void BaseWeapon::OnEnable() {
    // Added to a live ship, a weapon switches on before the ship has named it.
    if (myName.empty()) return;
    // Must come before the picture is handed over, since it is what sets `weaponSprite`.
    CalculateStats();
    ShipMain* s = ship();
    if (s && s->mySR && weaponSprite) s->mySR->sprite = weaponSprite;
}

void BaseWeapon::Start() {
    // Runs once, so switching back to a weapon later keeps the ammo it had left.
    if (myStats) ammo = maxAmmo = myStats->maxAmmo;
    SetAmmoText();
}

void BaseWeapon::CalculateStats() {
    const StatsHolder* sh = StatsHolder::instance.get();
    assert(sh && "weapons read their stats from the persistent state");
    // Where asserts are compiled out, the stats stay as they were; while they are unset, isDry is
    // false and no ammo text is drawn.
    if (!sh) return;
    // An ordinary weapon's name must be in the table: the lookup names it if not.
    const StatsHolder::weaponReference& entry = sh->weaponsDict[myName];
    myStats = entry.stats.at(static_cast<size_t>(entry.level));
    weaponSprite = entry.weaponSprite;
    SetAmmoText();
}

void BaseWeapon::SetAmmoText() {
    if (!myStats) return;
    if (HUD_Manager* hud = HUD_Manager::instance.get()) hud->SetAmmoText(ammo, myStats->hasAmmo);
}

void BaseWeapon::OnClick(vec3 cursor) {
    if (PoolManager* pools = PoolManager::instance.get())
        pools->pools["clicks"].GetObject(vec3(cursor.x, cursor.y, 0.0f), transform().rotation());
    // An empty weapon still turns the ship toward the tap, but GoodClick is not reached. Weapons
    // whose stats have `hasAmmo` false never count as dry.
    if (isDry()) {
        if (AudioManager* audio = AudioManager::instance.get()) audio->Play("dryfire");
        rotateToMouse(cursor);
        return;
    }
    GoodClick(cursor);
}

void BaseWeapon::rotateToMouse(vec3 cursor) {
    const vec2 d = vec2(cursor) - vec2(transform().position());
    // A tap right on the ship gives no direction, so the facing is kept.
    if (glm::length(d) > 1e-6f) transform().SetUp(d);
}

void BaseWeapon::SetVelocity(float velocity) {
    ShipMain* s = ship();
    // Replaces the current velocity rather than adding to it, and uses the facing of this moment:
    // turn first, then call this.
    if (s && s->myRB) s->myRB->SetVelocity(vec2(transform().up()) * velocity);
}

// Leaves `ammo` alone, so spending it is up to the caller.
void BaseWeapon::Shoot(float offset) {
    ShipMain* s = ship();
    PoolManager* pools = PoolManager::instance.get();
    if (!s || !s->spawnPoint || !pools) return;
    const Transform& muzzle = *s->spawnPoint;
    pools->pools["bullets"].GetObject(muzzle.position(), muzzle.rotation() * QuatZ(offset));
}

void BaseWeapon::EndSelectPause() {
    HUD_Manager* hud = HUD_Manager::instance.get();
    if (hud && hud->selectPause) hud->EndSelectPause();
}

bool BaseWeapon::VolatileBurst() const {
    // The perk is asked only when the draw allows it, so its icon flashes only then.
    if (Random::RangeInt(0, 99) <= 50) return false;
    if (!PerkManager::Check("volatile", "good")) return false;
    if (PoolManager* pools = PoolManager::instance.get())
        pools->pools["grenade-explosion"].GetObject(transform().position(), transform().rotation());
    return true;
}

}  // namespace soul
