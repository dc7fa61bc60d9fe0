#pragma once

namespace platform {

/// An open sound output pulling blocks from a VoiceMixer on its own thread.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    /// Held while the game thread changes voices; the mixer does not run meanwhile.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void SetPaused(bool paused) = 0;
    /// What opened, for the log ("pulseaudio, 48000 Hz").
    virtual const char* description() const = 0;
};

}  // namespace platform
