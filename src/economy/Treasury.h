#pragma once

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// A counter that shows `cash` followed by "$".
class Treasury : public platform::Component {
  public:
    static inline int cash = 0;
    platform::Ref<platform::Text> cashText;

    void Start() override;
    void Update() override;
};

}  // namespace soul
