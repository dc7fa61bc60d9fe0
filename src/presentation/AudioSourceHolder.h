#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace soul {

/// A few named clips of one object's own (a boss's voice, say), each on its own source.
class AudioSourceHolder : public platform::Component {
  public:
    struct AudioReference {
        std::string clipName;
        /// Made on the holder's first frame.
        platform::Ref<platform::AudioSource> source;
        std::shared_ptr<const platform::AudioClip> clip;
        float pitch = 1.0f;
        float volume = 1.0f;
    };

    /// Designer data.
    std::vector<AudioReference> refs;
    /// Clip name to its position in `refs`; the first reference of a name wins.
    std::unordered_map<std::string, size_t> audioDict;

    void Start() override;

    /// Plays the clip registered as `clip` from its beginning. A name that is not
    /// registered is a content fault (ContentError naming it and the object).
    void PlayClip(const std::string& clip);

  private:
    void Register();
    bool registered_ = false;
};

}  // namespace soul
