#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// Keeps the glow, fill and detail sprites of a drawn body in the hue of its main sprite, so
/// game code that recolours the main sprite recolours the whole look. Each echo keeps its
/// own alpha, which its animations drive.
class ColourEcho : public platform::Component {
  public:
    struct Echo {
        platform::Ref<platform::SpriteRenderer> rend;
        /// Multiplies the source's red, green and blue.
        float brightness = 1.0f;
    };
    platform::Ref<platform::SpriteRenderer> source;
    std::vector<Echo> echoes;

    void LateUpdate() override;
};

}  // namespace soul
