#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"
#include "presentation/Sound.h"

namespace platform {
class AudioMixerGroup;
}

namespace soul {

/// The sound player: every effect by name, each on its own source, played with a little
/// random variation so a sound repeated many times a second does not sound mechanical.
/// A name it does not hold only logs a warning.
class AudioManager : public platform::Component {
  public:
    static inline platform::Ref<AudioManager> instance;

    /// Where every effect is routed (the mixer's "sfx" group in the game).
    platform::AudioMixerGroup* mixerGroup = nullptr;
    /// Designer data; the first entry of a name is the one used.
    std::vector<Sound> sounds;

    void Awake() override;

    /// Starts the sound from its beginning, restarting it if it still plays.
    void Play(const std::string& sound);
    /// Starts the sound only if it is not playing already.
    void noInteruptPlay(const std::string& sound);
    /// Like Play, with exactly `customPitch` in place of the pitch variation.
    void PlayCustomPitch(const std::string& sound, float customPitch);
    void StopPlaying(const std::string& sound);
    /// Gives the "Music" entry `newMusic` and plays it, unless it already plays that clip.
    void changeMusic(std::shared_ptr<const platform::AudioClip> newMusic);

    /// Every name game code plays; the shipped list must hold each of them.
    static const std::vector<std::string>& SoundNamesInUse();
    static constexpr const char* kMusicEntry = "Music";

  private:
    /// The first live entry named `name`; null (after the warning) when there is none.
    Sound* Find(const std::string& name);
};

}  // namespace soul
