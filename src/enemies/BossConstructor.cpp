#include "enemies/BossConstructor.h"

#include <algorithm>

#include "enemies/Damager.h"
#include "enemies/StunScript.h"

namespace soul {

using namespace platform;

void BossConstructor::OnEnable() {
    shm = GetComponent<StandaloneHealthManager>();
    colliders.clear();
    std::vector<GameObject*> parts;
    // Parts that an animation switches on later (a fist, a beam) are armed now too.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true)) {
        colliders.emplace_back(c);
        // An object with two colliders gets one pair of parts, not two.
        if (std::find(parts.begin(), parts.end(), &c->gameObject()) == parts.end())
            parts.push_back(&c->gameObject());
    }
    for (GameObject* part : parts) {
        for (StunScript* old : part->GetComponents<StunScript>()) Destroy(*old);
        for (Damager* old : part->GetComponents<Damager>()) Destroy(*old);
        auto& stun = part->AddComponent<StunScript>();
        stun.damage = baseDamage;
        stun.force = baseForce;
        stun.length = baseLength;
        auto& damager = part->AddComponent<Damager>();
        damager.shm = shm;
        damager.vitleOrgan = true;
        damager.vitalParticles = particleType;
    }
}

}  // namespace soul
