#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace soul {

/// Shows the purgatory's best score whenever its screen comes up.
class BestScoreText : public platform::Component {
  public:
    platform::Ref<platform::Text> label;

    void OnEnable() override;
};

}  // namespace soul
