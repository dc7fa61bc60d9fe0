#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Core.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"

namespace soul::test {

/// A quiet mono clip named `name`, `seconds` long.
inline std::shared_ptr<const platform::AudioClip> NamedClip(const std::string& name,
                                                            float seconds) {
    const auto sine = SineClip(seconds, 330.0f, 0.2f);
    return platform::AudioClip::Create(name, sine->data(), 1, sine->frequency());
}

/// An AudioManager on a new "Audio" object, with a short quiet clip under each of `names`.
inline AudioManager& AddNamedSounds(platform::Scene& s, std::initializer_list<const char*> names) {
    auto& audio = s.CreateObject("Audio").AddComponent<AudioManager>();
    for (const char* name : names) {
        Sound sound;
        sound.name = name;
        sound.clip = NamedClip(name, 2.0f);
        audio.sounds.push_back(sound);
    }
    return audio;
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
