#include "enemies/StandaloneHealthManager.h"

#include <algorithm>

namespace soul {

void StandaloneHealthManager::AddDamage(float damage) {
    damageBuildUp += damage;
}

void StandaloneHealthManager::OnEnable() {
    health = MaxHealth;
    // Hits that landed on the last life are not this one's.
    damageBuildUp = 0.0f;
    StartRoutine(Tick());
}

platform::Routine StandaloneHealthManager::Tick() {
    for (;;) {
        damageBuildUp = std::clamp(damageBuildUp, 0.0f, damageLimit);
        health -= damageBuildUp;
        damageBuildUp = 0.0f;
        if (health <= 0.0f) SendMessage("Death");
        co_await platform::WaitForSeconds(kTick);
    }
}

}  // namespace soul
