#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"

namespace platform {

class AudioMixer;

/// One playing clip as the audio thread sees it. Written by the game thread only while the
/// device is locked; the audio thread never copies or frees `clip`.
struct MixVoice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // clip frames
    double step = 1.0;      // clip frames per output frame: pitch x clip rate / output rate
    float volume = 1.0f;    // 0..1, times the group's gain
    float gain = 0.0f;      // the gain reached, ramping toward the target
    int group = 0;
    bool loop = false;
    bool paused = false;
    bool sounding = false;  // cleared by the mixer at a clip's end or when a stop has faded
    bool stopping = false;
};

/// Our float mixer: sums voices into interleaved stereo with per-voice pitch (linear
/// interpolation), ramps gain changes to avoid clicks, then limits.
class VoiceMixer {
  public:
    /// Frames over which a gain change or a stop fades.
    static constexpr int kRampFrames = 64;

    /// `mixer` supplies group gains (null: every group at unity).
    VoiceMixer(int sampleRate, int voiceCount, const AudioMixer* mixer);

    int sampleRate() const { return sampleRate_; }
    int voiceCount() const { return static_cast<int>(voices_.size()); }
    MixVoice& voice(int i) { return voices_[static_cast<size_t>(i)]; }
    const MixVoice& voice(int i) const { return voices_[static_cast<size_t>(i)]; }

    /// (Re)starts voice `i` on `clip` at `startSeconds`, fading in from silence.
    void Start(int i, std::shared_ptr<const AudioClip> clip, double startSeconds, float pitch);
    /// Sets the pitch of voice `i` (its clip's rate is taken into account).
    void SetPitch(int i, float pitch);
    /// Fades voice `i` out; it stops sounding within kRampFrames.
    void Stop(int i);

    /// Mixes `frames` interleaved stereo frames into `out` (overwritten).
    void Render(float* out, int frames);

    Limiter& limiter() { return limiter_; }

  private:
    void MixInto(MixVoice& v, float* out, int frames, float target) const;

    int sampleRate_;
    const AudioMixer* mixer_;
    std::vector<MixVoice> voices_;
    Limiter limiter_;
};

}  // namespace platform
