/*
 * Tracks the play position of a sound by itself and leaves the mixing to AudioSystem. Play
 * registers the source, Advance moves the position while it is registered, and Stop unregisters
 * it. Audible changes travel as state: a bumped playId_ tells the system's next Sync to restart
 * the voice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace platform {

AudioSource::~AudioSource() {
    Detach();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on '" + name() + "' cannot play while switched off");
        return;
    }
    if (!clip) {
        Debug::LogWarning("AudioSource on '" + name() + "' has no clip to play");
        return;
    }
    AudioSystem* system = system_ ? system_ : AudioSystem::Find();
    if (!system) {
        Debug::LogWarning("AudioSource on '" + name() + "' has no audio service: call StartAudio");
        return;
    }
    // Remembered apart from the public clip field, so that a later change of clip can be noticed.
    playingClip_ = clip;
    position_ = 0.0;
    paused_ = false;
    playing_ = clip->samples() > 0;
    ++playId_;
    // A source that is already registered keeps its voice; the new playId_ alone restarts it.
    if (playing_ && registryIndex_ < 0) system->Register(*this);
    // An empty clip also drops the registration of whatever was playing before.
    if (!playing_) Stop();
}

void AudioSource::Stop() {
    Detach();
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    playingClip_.reset();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return playing_ && !paused_ && clip == playingClip_;
}

void AudioSource::SetTime(float seconds) {
    if (!playing_) return;
    const double length = playingClip_->length();
    double t = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
    // In a 2 second clip, 5 becomes 1 when looping and 2 otherwise; a one-shot set to its end
    // stops at the next unpaused Advance.
    t = loop ? std::fmod(t, length) : std::min(t, length);
    position_ = t;
    ++playId_;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

bool AudioSource::Advance(double realSeconds) {
    if (!playing_) return false;
    if (clip != playingClip_) {
        Stop();
        return false;
    }
    if (paused_) return true;
    // A negative pitch counts as 0 and holds the position.
    position_ += realSeconds * std::max(0.0f, pitch);
    const double length = playingClip_->length();
    if (position_ < length) return true;
    if (loop) {
        position_ = std::fmod(position_, length);
        return true;
    }
    Stop();
    return false;
}

void AudioSource::Detach() {
    // A source that is not registered passes through, so repeated Stop calls and the destructor
    // are harmless.
    if (system_ && registryIndex_ >= 0) system_->Unregister(*this);
}

}  // namespace platform
