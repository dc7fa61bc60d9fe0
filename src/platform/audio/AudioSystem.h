#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/EngineService.h"

namespace platform {

class AudioSource;

/// The engine's sound service: keeps every playing source's position on the frame clock
/// and, when a device is open, hands the sources to the mixer it feeds. Without a device
/// (headless, or no sound card) everything behaves the same, silently.
class AudioSystem final : public EngineService {
  public:
    static constexpr int kSampleRate = 48000;
    /// Voices the mixer sounds at once; sources beyond them play on, unheard.
    static constexpr int kVoiceCount = 128;

    /// Starts silent; AttachDevice gives it a voice.
    AudioSystem();
    ~AudioSystem() override;

    /// Hands the mixer to an open device, which pulls from it from now on.
    void AttachDevice(std::unique_ptr<AudioDevice> device);

    /// The engine's audio service, or null when none was started.
    static AudioSystem* Find();

    bool hasDevice() const { return device_ != nullptr; }
    /// Sources playing or paused.
    int activeSourceCount() const { return static_cast<int>(sources_.size()); }
    VoiceMixer& mixer() { return mixer_; }

    /// Mixes the next `frames` stereo frames as the device would (for tests and offline
    /// rendering; with a device open it also steals them from the device).
    void Render(float* out, int frames);

    void OnPhase(FramePhase phase) override;
    void OnApplicationPause(bool paused) override;

  private:
    friend class AudioSource;

    void Register(AudioSource& s);
    void Unregister(AudioSource& s);
    void Advance(double realSeconds);
    /// Hands this frame's changes to the mixer under the device lock.
    void Sync();

    struct VoiceSlot {
        uint32_t playId = 0;
        bool sent = false;  // the mixer has been told to start this play
    };

    VoiceMixer mixer_;
    std::unique_ptr<AudioDevice> device_;  // after mixer_: closes before the mixer goes
    std::vector<AudioSource*> sources_;
    std::vector<VoiceSlot> slots_;
    std::vector<int> freeVoices_;
    std::vector<int> releasing_;  // told to stop at the next sync
    std::vector<int> draining_;   // fading out in the mixer
};

}  // namespace platform
