#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace soul {

/// Sounds that a template's animations cue by number ("Cue" with the clip's index): the
/// beam's warning whine, a punch's swoosh, a cell's burst.
class ClipCues : public platform::Component {
  public:
    platform::Ref<platform::AudioSource> source;
    std::vector<std::shared_ptr<const platform::AudioClip>> clips;
    float volume = 0.6f;

    void Cue(float index);
    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
