#pragma once

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/ColourManager.h"

namespace soul {

/// Keeps its sprite at its own colour times the scene's tint, channel by channel.
class ColourManagerChildren : public platform::Component {
  public:
    platform::vec4 baseColour{1.0f};
    platform::Ref<platform::SpriteRenderer> myRend;
    platform::Ref<ColourManager> cm;

    void Start() override;
    void Update() override;
};

}  // namespace soul
