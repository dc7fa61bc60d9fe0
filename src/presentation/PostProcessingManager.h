#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/effects/BloomEffect.h"
#include "platform/effects/CrtEffect.h"

namespace soul {

/// Switches the camera's look effects by the graphics setting.
class PostProcessingManager : public platform::Component {
  public:
    static inline platform::Ref<PostProcessingManager> instance;

    platform::Ref<platform::CrtEffect> crt;
    platform::Ref<platform::BloomEffect> bloom;
    /// The cheaper bloom, for "medium".
    platform::Ref<platform::BloomEffect> fastBloom;
    /// The level stored when the scene started.
    std::string graphics;

    /// Applies StatsHolder's graphics level: "high", "medium", "low" or "verylow" (any other
    /// value changes nothing).
    void SetEffects();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    /// Switches the effects for the state's level; returns the level.
    std::string Apply();
};

}  // namespace soul
