#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// A grave stone that falls into the scene; on landing it tells how many souls were
/// recovered. Its texts stay hidden until then.
class GraveStone : public platform::Component {
  public:
    platform::Ref<platform::AudioSource> landSound;
    platform::Ref<platform::Text> deathText;
    platform::Ref<platform::Text> soulsText;

    /// Called by the stone's animation as it lands.
    void OnLanding();

    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
