/*
 * Connects playing sources to a fixed set of mixer voices. Register gives a source a voice if one
 * is free, and Unregister queues that voice for release. In the Input phase Advance moves the
 * positions, and Sync then carries the sources' state to the mixer under the device lock. A voice
 * returns to the free list only once it has stopped sounding.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Holds the device lock for a scope and does nothing when there is no device.
class DeviceLock {
  public:
    explicit DeviceLock(AudioDevice* d) : device_(d) {
        if (device_) device_->Lock();
    }
    ~DeviceLock() {
        if (device_) device_->Unlock();
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    AudioDevice* device_;
};

}  // namespace

AudioSystem::AudioSystem()
    : mixer_(kSampleRate, kVoiceCount, &AudioMixer::main()),
      slots_(static_cast<size_t>(kVoiceCount)) {
    // Handed out from the back: voice 0 first.
    for (int i = kVoiceCount - 1; i >= 0; --i) freeVoices_.push_back(i);
}

AudioSystem::~AudioSystem() {
    // Goes first, since the device pulls blocks from mixer_ on its own thread.
    device_.reset();
    for (AudioSource* s : sources_) {
        // Clears the link so that a source outliving the system does not call Unregister on it.
        s->system_ = nullptr;
        s->registryIndex_ = -1;
        s->voice_ = -1;
    }
}

void AudioSystem::AttachDevice(std::unique_ptr<AudioDevice> device) {
    assert(!device_);
    device_ = std::move(device);
}

AudioSystem* AudioSystem::Find() {
    return Engine::exists() ? Engine::Get().FindService<AudioSystem>() : nullptr;
}

void AudioSystem::Render(float* out, int frames) {
    DeviceLock lock(device_.get());
    mixer_.Render(out, frames);
}

void AudioSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) {
        Advance(Time::unscaledDeltaTime);
        Sync();
    } else if (phase == FramePhase::FrameEnd) {
        // A second pass, so that sounds started or changed during the frame need not wait for the
        // next Input phase.
        Sync();
    }
}

void AudioSystem::OnApplicationPause(bool paused) {
    if (device_) device_->SetPaused(paused);
}

void AudioSystem::Register(AudioSource& s) {
    assert(s.registryIndex_ < 0);
    s.system_ = this;
    s.registryIndex_ = static_cast<int>(sources_.size());
    sources_.push_back(&s);
    if (freeVoices_.empty()) {
        // The source still advances and ends on time, but stays silent until it registers again.
        s.voice_ = -1;
        return;
    }
    s.voice_ = freeVoices_.back();
    freeVoices_.pop_back();
    // A fresh slot has sent false, which makes the next Sync start the voice.
    slots_[static_cast<size_t>(s.voice_)] = VoiceSlot{};
}

void AudioSystem::Unregister(AudioSource& s) {
    assert(s.system_ == this && s.registryIndex_ >= 0);
    const auto i = static_cast<size_t>(s.registryIndex_);
    // Fills the gap with the last source. If s is itself the last, the next line writes its index
    // back, so the reset to -1 has to come later.
    sources_[i] = sources_.back();
    sources_[i]->registryIndex_ = static_cast<int>(i);
    sources_.pop_back();
    // Not freed yet, as it may still be sounding. A source stopped and replayed in one frame
    // therefore gets a different voice while the old one fades.
    if (s.voice_ >= 0) releasing_.push_back(s.voice_);
    s.voice_ = -1;
    s.registryIndex_ = -1;
    s.system_ = nullptr;
}

void AudioSystem::Advance(double realSeconds) {
    // Backwards: a source that ends swaps the last one into its place.
    for (size_t i = sources_.size(); i-- > 0;) sources_[i]->Advance(realSeconds);
}

void AudioSystem::Sync() {
    DeviceLock lock(device_.get());
    auto faded = [this](int v) {
        if (mixer_.voice(v).sounding) return false;
        mixer_.voice(v).clip.reset();
        freeVoices_.push_back(v);
        return true;
    };
    // Voices left fading by earlier calls are collected first, then the newly released ones are
    // stopped.
    std::erase_if(draining_, faded);
    for (int v : releasing_) {
        mixer_.Stop(v);
        // Nothing pulls the fade without a device, so it ends here.
        if (!device_) mixer_.voice(v).sounding = false;
        if (!faded(v)) draining_.push_back(v);
    }
    releasing_.clear();

    for (AudioSource* s : sources_) {
        if (s->voice_ < 0) continue;
        VoiceSlot& slot = slots_[static_cast<size_t>(s->voice_)];
        // Compares ids instead of counting calls: Play followed by SetTime before a Sync causes a
        // single Start, at the final position.
        if (!slot.sent || slot.playId != s->playId_) {
            mixer_.Start(s->voice_, s->playingClip_, s->position_, s->pitch);
            slot.sent = true;
            slot.playId = s->playId_;
        }
        MixVoice& v = mixer_.voice(s->voice_);
        // These are public fields that change without notice, so they are copied on every Sync.
        v.volume = s->volume;
        v.group = s->outputAudioMixerGroup ? s->outputAudioMixerGroup->index() : 0;
        v.loop = s->loop;
        v.paused = s->paused_;
        mixer_.SetPitch(s->voice_, s->pitch);
    }
}

}  // namespace platform
