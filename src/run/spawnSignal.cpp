/*
 * Turns a signal into an enemy from the named pool, placed at spawnPos or else at the signal
 * itself. A burst goes off at the same place, and a shake and a sound follow only when the
 * signal's renderer is visible. Messages exposes spawnEnemy and destroyThis by name, and neither
 * calls the other.
 */
#include "run/spawnSignal.h"

#include "presentation/AudioManager.h"
#include "presentation/CamShake.h"
#include "presentation/ParticleHelper.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"

namespace soul {

using platform::GameObject;

namespace {
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeMagnitude = 0.1f;
}  // namespace

void spawnSignal::spawnEnemy() {
    if (!PoolManager::instance)
        throw platform::ContentError("a spawn signal needs a pool registry");
    PoolManager& pm = *PoolManager::instance;
    const platform::Transform& at = spawnPos ? *spawnPos : transform();
    const platform::vec3 position = at.position();
    const platform::quat rotation = at.rotation();
    pm.GetEnemyOfType(enemyType, position, rotation);
    if (GameObject* burst = pm.effectPools["burst"].GetObject(position, rotation)) {
        if (auto* helper = burst->GetComponent<ParticleHelper>()) {
            // Bursts are reused, so colour and size are set each time; otherwise one could keep
            // the look of its last use.
            helper->SetColor(burstColour);
            helper->SetSize(platform::vec3(1.0f));
        }
    }
    if (myRend && myRend->isVisible()) {
        if (GameChanger::instance && GameChanger::instance->camShaker) {
            GameChanger::instance->camShaker->StartShake(kShakeSeconds, kShakeMagnitude);
        }
        if (AudioManager::instance) AudioManager::instance->Play("burst");
    }
}

void spawnSignal::destroyThis() {
    // Only switches the object off, so it still exists and can be switched on again.
    gameObject().SetActive(false);
}

void spawnSignal::Messages(platform::MessageTable& t) {
    t.on("spawnEnemy", &spawnSignal::spawnEnemy);
    t.on("destroyThis", &spawnSignal::destroyThis);
}

}  // namespace soul
