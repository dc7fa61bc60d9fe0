#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class Graphic;
}  // namespace platform

namespace soul {

/// The room's two arrows: the one toward a machine further along is lit; the one that
/// points past the last machine is dimmed and does nothing.
class SlideArrows : public platform::Component {
  public:
    platform::Ref<platform::Button> left;
    platform::Ref<platform::Button> right;

    void Start() override;
    void Update() override;

  private:
    struct Part {
        platform::Ref<platform::Graphic> graphic;
        platform::vec4 color;
    };
    static std::vector<Part> PartsOf(const platform::Ref<platform::Button>& arrow);
    static void Light(const platform::Ref<platform::Button>& arrow, std::vector<Part>& parts,
                      bool on);

    std::vector<Part> leftParts_;
    std::vector<Part> rightParts_;
};

}  // namespace soul
