/*
 * Holds the charge level that an animation drives by name, and turns it into a pooled blast on
 * demand. Enabling the object sets the level to zero and rewinds it, so each showing starts anew.
 */
#include "ship/KamikazeShell.h"

#include "platform/audio/AudioSource.h"
#include "run/PoolManager.h"
#include "ship/DamagePipeline.h"
#include "ship/Explosion.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void KamikazeShell::OnEnable() {
    power = 0.0f;
    DamagePipeline::Rewind(gameObject());
}

void KamikazeShell::Explode() {
    PoolManager* pools = PoolManager::instance.get();
    if (!pools) return;
    ShipMain* ship = ShipMain::instance.get();
    // The blast's place falls back from the ship's spawn point to the ship itself, then to this
    // object.
    const Transform* muzzle = ship && ship->spawnPoint ? ship->spawnPoint.get()
                              : ship                   ? &ship->transform()
                                                       : &transform();
    GameObject* blast =
        pools->pools["kamikaze-explosion"].GetObject(muzzle->position(), muzzle->rotation());
    if (!blast) return;
    blast->transform().SetLocalScale(vec3(maxSize * power));
    if (auto* sound = blast->GetComponentInChildren<AudioSource>()) {
        // A stronger charge sounds deeper and louder: power 0.5 gives pitch 1.0 and volume 0.75,
        // power 1 gives 0.5 and 1.25.
        sound->pitch = 1.5f - power;
        sound->volume = power + 0.25f;
        sound->Play();
    }
    if (auto* damage = blast->GetComponentInChildren<Explosion>()) {
        damage->maxDamage = damageBase * power;
    }
}

// False tells the caller that the property is not one this component has.
bool KamikazeShell::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "power") return false;
    power = value;
    return true;
}

bool KamikazeShell::GetAnimatedFloat(std::string_view property, float& out) const {
    if (property != "power") return false;
    out = power;
    return true;
}

}  // namespace soul
