/*
 * Damage volumes share these steps to scale, deliver and voice a hit. A volume of the ship passes
 * its base damage through Outgoing once and gives the result to Hit, which does not scale it
 * again. The ship, the enemy register and the sound player are looked up on each call, so a
 * missing one leads to a fallback or to nothing happening.
 */
#include "ship/DamagePipeline.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "presentation/AudioManager.h"
#include "run/EnemyManager.h"
#include "ship/BaseWeapon.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

float DamagePipeline::Outgoing(float baseDamage) {
    ShipMain* ship = ShipMain::instance.get();
    return ship ? ship->CalculateDamageModifierOut(baseDamage) : baseDamage;
}

void DamagePipeline::Hit(GameObject& target, float damage, float force, float timeStop,
                         vec2 effector) {
    EnemyManager* enemies = EnemyManager::instance.get();
    if (enemies && enemies->HitEnemy(target, damage, force, timeStop, effector)) return;
    // Only the damage travels with the message; force, time stop and effector are dropped on this
    // path.
    target.SendMessage("CallOnHit", damage);
}

vec2 DamagePipeline::ShipPosition(vec2 fallback) {
    ShipMain* ship = ShipMain::instance.get();
    return ship ? vec2(ship->transform().position()) : fallback;
}

const StatsHolder::weaponStats* DamagePipeline::ActiveWeaponStats() {
    ShipMain* ship = ShipMain::instance.get();
    if (!ship || !ship->activeWeapon || !ship->activeWeapon->myStats) return nullptr;
    // This points into the weapon's own stats, so Bullet and FlameCollider copy them, and a later
    // weapon switch leaves a volume already in flight unchanged.
    return &*ship->activeWeapon->myStats;
}

void DamagePipeline::Rewind(GameObject& obj) {
    Animator* anim = obj.GetComponent<Animator>();
    const AnimatorController* controller = anim ? anim->controller() : nullptr;
    if (!controller || controller->states().empty()) return;
    // A trigger left pending from the last use, such as a bullet's "explode", could otherwise fire
    // right after the restart.
    for (const AnimatorParameter& p : controller->parameters()) {
        if (p.type == AnimatorParameterType::Trigger) anim->ResetTrigger(p.name);
    }
    anim->Play(controller->states()[static_cast<size_t>(controller->defaultState())].name);
}

void DamagePipeline::Play(const std::string& sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play(sound);
}

}  // namespace soul
