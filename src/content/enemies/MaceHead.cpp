/*
 * Turns contacts of the mace head into blows, using the head's position at that moment as their
 * origin. The ship is stunned directly, while enemies go through the EnemyManager first.
 */
#include "content/enemies/MaceHead.h"

#include "platform/physics/Collision2D.h"
#include "presentation/CamShake.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "ship/ShipMain.h"

namespace soul {

using platform::vec2;

void MaceHead::OnCollisionEnter2D(const platform::Collision2D& collision) {
    if (!collision.gameObject) return;
    platform::GameObject& other = *collision.gameObject;
    const vec2 at(transform().position());
    if (other.CompareTag("PLAYER") && ShipMain::instance) {
        ShipMain::instance->Stun(at, 1.0f, 50.0f, 3.0f);
        if (GameChanger::instance && GameChanger::instance->camShaker)
            GameChanger::instance->camShaker->StartShake(0.2f, 0.5f);
    }
    if (!other.CompareTag("ENEMY")) return;
    EnemyManager* reg = EnemyManager::instance.get();
    // With no manager, or when HitEnemy returns false, the damage goes out as a message instead.
    // The null test must stay first, as it guards the call.
    if (!reg || !reg->HitEnemy(other, damage, force, timeStop, at))
        other.SendMessage("CallOnHit", damage);
}

}  // namespace soul
