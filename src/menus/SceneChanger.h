#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

namespace soul {

/// Fades to black and reloads the scene.
class SceneChanger : public platform::Component {
  public:
    static constexpr float kFadeSeconds = 1.0f;

    static inline platform::Ref<SceneChanger> instance;

    /// Trigger "fadeOut".
    platform::Ref<platform::Animator> blackScreen;

    /// The fade, then a reload of the active scene a real second later.
    void StartLoadNewScene();

    void Awake() override;
    void OnDestroy() override;

  private:
    platform::Routine FadeAndReload();
};

}  // namespace soul
