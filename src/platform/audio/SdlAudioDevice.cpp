/*
 * Plays the mixer through SDL's default output, with SDL's audio thread pulling blocks by way of
 * Callback. The mixer is borrowed and must outlive the device. Lock holds the callback off while
 * another thread changes what it reads, and each Lock needs its Unlock.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/audio/VoiceMixer.h"

namespace platform {
namespace {

// About 10.7 ms at 48 kHz: short enough for shots to feel immediate.
constexpr int kBlockFrames = 512;

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(VoiceMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> dev(new SdlAudioDevice());
    dev->mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = dev.get();
    SDL_AudioSpec have{};
    // The last 0 allows no format changes, so Callback can rely on stereo floats.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        // Balances the init above; the destructor skips its own quit because device_ is still 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    dev->device_ = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    dev->description_ =
        std::string(driver ? driver : "unknown driver") + ", " + std::to_string(have.freq) + " Hz";
    // SDL opens devices paused, so the callback first runs here, once the fields are set.
    SDL_PauseAudioDevice(id, 0);
    return dev;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Lock() {
    SDL_LockAudioDevice(device_);
}
void SdlAudioDevice::Unlock() {
    SDL_UnlockAudioDevice(device_);
}
void SdlAudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    // A stereo frame is 8 bytes: 4096 bytes make 512 frames.
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    self->mixer_->Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
