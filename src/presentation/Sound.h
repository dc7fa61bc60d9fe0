#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

namespace soul {

/// One named effect of the sound player's list.
struct Sound {
    std::string name;
    std::shared_ptr<const platform::AudioClip> clip;
    /// 0..1.
    float volume = 0.75f;
    /// Relative spread: 0.1 plays within plus or minus 5 % of `volume`.
    float volumeVariance = 0.1f;
    float pitch = 1.0f;
    float pitchVariance = 0.1f;
    bool loop = false;
    /// Made by the sound player at creation, on its own object.
    platform::Ref<platform::AudioSource> source;
};

}  // namespace soul
