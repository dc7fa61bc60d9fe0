#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioMixerGroup;
class AudioSystem;

/// Plays one clip at a time. The play position advances with real time (it ignores the
/// game's time scale), so `isPlaying()` ends when the clip would, with or without a device.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    /// Changing the clip while it plays stops it.
    std::shared_ptr<const AudioClip> clip;
    /// 0..1 (clamped when mixed).
    float volume = 1.0f;
    /// Playback speed and pitch together; 2 plays an octave up in half the time. At least 0.
    float pitch = 1.0f;
    bool loop = false;
    /// Plays whenever the source is switched on.
    bool playOnAwake = false;
    /// Null routes to master. Groups belong to AudioMixer::main().
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    /// Plays the clip from the start; playing again restarts it.
    void Play();
    void Stop();
    /// Holds the position; isPlaying() is false until UnPause.
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const { return playing_ && paused_; }

    /// Play position in clip seconds (0 when stopped).
    float time() const { return static_cast<float>(position_); }
    /// Moves the play position, clamped into the clip.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;

    /// Moves the position on by `realSeconds`; false once a one-shot has ended.
    bool Advance(double realSeconds);
    void Detach();

    AudioSystem* system_ = nullptr;
    std::shared_ptr<const AudioClip> playingClip_;
    double position_ = 0.0;
    uint32_t playId_ = 0;  // bumped by every Play or SetTime, so the voice restarts there
    int registryIndex_ = -1;
    int voice_ = -1;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace platform
