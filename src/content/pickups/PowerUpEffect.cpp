/*
 * Applies a power-up to the ship on first touch: a full health refill, full weapons, or a timed
 * shield through ShipShield, each with its own sound.
 */
#include "content/pickups/PowerUpEffect.h"

#include "content/pickups/ShipShield.h"
#include "platform/physics/Collider2D.h"
#include "presentation/AudioManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {
void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name);
}
}  // namespace

void PowerUpEffect::OnTriggerEnter2D(Collider2D& other) {
    if (used_ || !other.CompareTag("PLAYER")) return;
    ShipMain* sm = ShipMain::instance.get();
    if (!sm) return;
    // Set only once a ship is found, so a touch without one does not spend the power-up; after
    // that, further contacts do nothing.
    used_ = true;
    switch (kind) {
        case Kind::health:
            PlaySound("drink");
            sm->RefillHealth(sm->maxHealth);
            break;
        case Kind::ammo:
            PlaySound("cock");
            sm->RefillWeapons(1.0f);
            break;
        case Kind::shield:
            PlaySound("shock");
            ShipShield::Grant(sm->gameObject(), shieldTime);
            break;
    }
}

}  // namespace soul
