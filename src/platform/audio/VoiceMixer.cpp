/*
 * Mixes playing voices into one stereo block. Start, SetPitch and Stop only change a voice's
 * state; Render then works out a target gain per voice, lets MixInto add its samples while moving
 * position and gain on, and limits the sum once at the end. A voice drops out when its sounding
 * flag clears, at the clip's end or after a stop has faded.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioMixer.h"

namespace platform {

VoiceMixer::VoiceMixer(int sampleRate, int voiceCount, const AudioMixer* mixer)
    : sampleRate_(sampleRate),
      mixer_(mixer),
      voices_(static_cast<size_t>(voiceCount)),
      limiter_(sampleRate) {}

void VoiceMixer::Start(int i, std::shared_ptr<const AudioClip> clip, double startSeconds,
                       float pitch) {
    MixVoice& v = voice(i);
    v.clip = std::move(clip);
    v.position = v.clip ? std::max(0.0, startSeconds) * v.clip->frequency() : 0.0;
    v.gain = 0.0f;
    v.paused = false;
    v.stopping = false;
    v.sounding = v.clip && v.clip->samples() > 0 && v.position < v.clip->samples();
    // Comes after the clip is set, because the step depends on the clip's rate.
    SetPitch(i, pitch);
}

void VoiceMixer::SetPitch(int i, float pitch) {
    MixVoice& v = voice(i);
    const double rate = v.clip ? v.clip->frequency() : sampleRate_;
    // A 24000 Hz clip at pitch 1 on a 48000 Hz output advances 0.5 clip frames per output frame.
    // Negative pitch becomes 0, which holds the position still.
    v.step = std::max(0.0f, pitch) * rate / sampleRate_;
}

void VoiceMixer::Stop(int i) {
    MixVoice& v = voice(i);
    if (v.sounding) v.stopping = true;
}

void VoiceMixer::Render(float* out, int frames) {
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    for (MixVoice& v : voices_) {
        if (!v.sounding || v.paused) continue;
        const float group = mixer_ ? mixer_->gainAt(v.group) : 1.0f;
        const float target = v.stopping ? 0.0f : std::clamp(v.volume, 0.0f, 1.0f) * group;
        MixInto(v, out, frames, target);
    }
    limiter_.Process(out, frames);
}

void VoiceMixer::MixInto(MixVoice& v, float* out, int frames, float target) const {
    const AudioClip& clip = *v.clip;
    const float* d = clip.data().data();
    const int64_t n = clip.samples();
    const bool stereo = clip.channels() == 2;
    const double step = v.step;
    double pos = v.position;
    float g = v.gain;
    // The ramp length is counted afresh in each call, from the gain the last one reached.
    int ramp = std::fabs(target - g) > 1e-6f ? kRampFrames : 0;
    const float dg = (target - g) / kRampFrames;

    for (int i = 0; i < frames; ++i) {
        if (ramp > 0) {
            // The last ramp frame takes the target itself, so rounding in the added steps leaves
            // no residue.
            g = --ramp == 0 ? target : g + dg;
        } else if (v.stopping) {
            v.sounding = false;
            break;
        }
        const int64_t idx = static_cast<int64_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(idx));
        // The frame to interpolate toward: past the end, a loop uses frame 0 and a one-shot uses
        // silence, marked by -1.
        const int64_t next = idx + 1 < n ? idx + 1 : (v.loop ? 0 : -1);
        if (stereo) {
            const float* a = d + 2 * idx;
            const float bl = next >= 0 ? d[2 * next] : 0.0f;
            const float br = next >= 0 ? d[2 * next + 1] : 0.0f;
            out[2 * i] += (a[0] + (bl - a[0]) * frac) * g;
            out[2 * i + 1] += (a[1] + (br - a[1]) * frac) * g;
        } else {
            const float a = d[idx];
            const float b = next >= 0 ? d[next] : 0.0f;
            const float s = (a + (b - a) * frac) * g;
            out[2 * i] += s;
            out[2 * i + 1] += s;
        }
        pos += step;
        if (pos >= static_cast<double>(n)) {
            if (!v.loop) {
                v.sounding = false;
                break;
            }
            // A remainder rather than one subtraction, since a large step can pass a short clip's
            // length more than once. The fraction is kept, so the loop stays in time.
            pos = std::fmod(pos, static_cast<double>(n));
        }
    }
    v.position = pos;
    v.gain = g;
    // Catches a fade that ends exactly with the block, without waiting for another call.
    if (v.stopping && ramp == 0 && g == 0.0f) v.sounding = false;
}

}  // namespace platform
