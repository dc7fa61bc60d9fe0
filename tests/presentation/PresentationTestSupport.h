#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Core.h"
#include "presentation/MusicManager.h"

namespace soul::test {

/// A quiet mono clip named `name`, `seconds` long.
inline std::shared_ptr<const platform::AudioClip> NamedClip(const std::string& name,
                                                            float seconds) {
    const auto sine = SineClip(seconds, 330.0f, 0.2f);
    return platform::AudioClip::Create(name, sine->data(), 1, sine->frequency());
}

/// A music manager with four looping stems on `obj`, all at `start` volume.
inline MusicManager& AddMusic(platform::GameObject& obj, float start) {
    auto& music = obj.AddComponent<MusicManager>();
    platform::Ref<platform::AudioSource>* tracks[4] = {&music.bassTrack, &music.melodyTrack,
                                                       &music.metalTrack, &music.choirTrack};
    for (platform::Ref<platform::AudioSource>* track : tracks) {
        auto& src = obj.AddComponent<platform::AudioSource>();
        src.clip = NamedClip("stem", 2.0f);
        src.loop = true;
        src.volume = start;
        src.playOnAwake = true;
        if (src.isActiveAndEnabled()) src.Play();  // a live object woke it before the clip was set
        *track = &src;
    }
    return music;
}

}  // namespace soul::test
