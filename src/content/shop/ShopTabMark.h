#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace soul {

/// A tab of the workshop that shows whether its panel is the one on show: its mark lit and
/// its label bright, or the mark hidden and the label dimmed.
class ShopTabMark : public platform::Component {
  public:
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::GameObject> mark;
    platform::Ref<platform::Text> label;
    platform::vec4 onColor{1.0f};
    platform::vec4 offColor{1.0f};

    void Update() override;
};

}  // namespace soul
