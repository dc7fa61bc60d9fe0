#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace platform {

class VoiceMixer;

/// SDL2's default output at the mixer's rate, stereo float; SDL converts if the hardware
/// wants another format.
class SdlAudioDevice final : public AudioDevice {
  public:
    /// Null, with `error` set, when no device opens.
    static std::unique_ptr<SdlAudioDevice> Open(VoiceMixer& mixer, std::string& error);
    ~SdlAudioDevice() override;

    void Lock() override;
    void Unlock() override;
    void SetPaused(bool paused) override;
    const char* description() const override { return description_.c_str(); }

  private:
    SdlAudioDevice() = default;
    static void Callback(void* user, uint8_t* stream, int bytes);

    VoiceMixer* mixer_ = nullptr;
    uint32_t device_ = 0;
    std::string description_;
};

}  // namespace platform
