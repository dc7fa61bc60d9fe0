#pragma once

#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace platform {

class Animator;
class Scene;

/// Advances the scene's animators in the Animate phase, in the order they were first
/// switched on. Made by the first animator switched on in the scene.
class AnimatorSystem : public SceneService {
  public:
    explicit AnimatorSystem(Scene& scene) : scene_(&scene) {}
    ~AnimatorSystem() override;

    void OnPhase(FramePhase phase) override;
    void Add(Animator& animator);
    /// Animators held, switched-off ones included until the next update drops them.
    size_t count() const { return animators_.size(); }

  private:
    Scene* scene_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace platform
