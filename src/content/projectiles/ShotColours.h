#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

/// Lets whoever fires a pooled shot draw it in a hue of its own ("TintHue", 0 to 1): every
/// coloured part takes the hue at its own strength and brightness, the white-hot parts stay
/// white. A shot switched on again starts in its template's colours.
class ShotColours : public platform::Component {
  public:
    void TintHue(float hue);

    void Awake() override;
    void OnEnable() override;
    void Messages(platform::MessageTable& t) override;

  private:
    struct Part {
        platform::Ref<platform::SpriteRenderer> rend;
        platform::vec3 colour;
    };
    std::vector<Part> parts_;
};

}  // namespace soul
