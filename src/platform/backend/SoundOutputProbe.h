#pragma once

namespace platform {

/// Looks for somewhere sound can play before the audio library is asked, because a
/// machine without a sound card makes that library print a screenful of errors.
class SoundOutputProbe {
  public:
    /// True when a sound server or an ALSA playback device is there, or the user named
    /// an audio driver (SDL_AUDIODRIVER); false means no sound card at all.
    static bool Found();
};

}  // namespace platform
