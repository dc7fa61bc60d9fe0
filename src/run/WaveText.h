#pragma once

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// Shows a wave number, for the pause between waves.
class WaveText : public platform::Component {
  public:
    static inline platform::Ref<WaveText> instance;

    platform::Ref<platform::Text> waveText;

    void Awake() override;
    void SetText(int wave);
};

}  // namespace soul
