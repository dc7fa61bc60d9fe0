#include "presentation/ParticleHelper.h"

namespace soul {

void ParticleHelper::Awake() {
    for (const auto& system : particles) {
        baseSizes_.push_back(system ? system->startSize : platform::MinMaxFloat(1.0f));
    }
}

void ParticleHelper::OnEnable() {
    // Switching off ends the routine, so an effect sent back early gets a whole new life.
    StartRoutine(Expire(lifespan));
}

platform::Routine ParticleHelper::Expire(float seconds) {
    co_await platform::WaitForSeconds(seconds);
    Disable();
}

void ParticleHelper::SetColor(platform::vec4 colour) {
    for (const auto& system : particles) {
        if (system) system->startColor = colour;
    }
}

void ParticleHelper::SetSize(platform::vec3 size) {
    transform().SetLocalScale(size);
    // The scale spreads the particles; their own sprites are sized apart from the transform.
    for (size_t i = 0; i < particles.size() && i < baseSizes_.size(); ++i) {
        if (!particles[i]) continue;
        particles[i]->startSize = {baseSizes_[i].min * size.x, baseSizes_[i].max * size.x};
    }
}

void ParticleHelper::Disable() {
    gameObject().SetActive(false);
}

}  // namespace soul
