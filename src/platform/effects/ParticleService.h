#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace platform {

class ParticleSystem;
class Scene;

/// Simulates the scene's particle systems in the Particles phase, in game time. Made by the
/// first particle system switched on in the scene.
class ParticleService : public SceneService {
  public:
    explicit ParticleService(Scene& scene) : scene_(&scene) {}
    ~ParticleService() override;

    void OnPhase(FramePhase phase) override;
    void Add(ParticleSystem& system);
    /// Live particles over every switched-on system of the scene (debug overlays, tests).
    int liveParticleCount() const;
    /// The switched-on systems, in simulation order (the renderer draws these).
    std::vector<ParticleSystem*> liveSystems() const;

  private:
    Scene* scene_;
    std::vector<Ref<ParticleSystem>> systems_;
    uint64_t nextSeed_ = 1;
};

}  // namespace platform
