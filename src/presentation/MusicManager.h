#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace soul {

/// The music as four stems that play side by side; each fades toward its own target, in
/// real time, so waves and bosses can thin the music out or thicken it without a cut.
/// One per scene: a newer one destroys the older one's object.
class MusicManager : public platform::Component {
  public:
    static inline platform::Ref<MusicManager> instance;

    /// The stems' sources; the content starts them, together.
    platform::Ref<platform::AudioSource> bassTrack;
    platform::Ref<platform::AudioSource> melodyTrack;
    platform::Ref<platform::AudioSource> metalTrack;
    platform::Ref<platform::AudioSource> choirTrack;

    /// Target volumes, 0..1.
    float bassTrackVolume = 0.0f;
    float melodyTrackVolume = 0.0f;
    float metalTrackVolume = 0.0f;
    float choirTrackVolume = 0.0f;

    /// Fade rates: volume per second of real time.
    float bassTrackFade = 1.0f;
    float melodyTrackFade = 1.0f;
    float metalTrackFade = 1.0f;
    float choirTrackFade = 1.0f;

    void Awake() override;
    void Update() override;

    void SetTrackVolumes(float bass, float melody, float metal, float choir);
    /// Volume per second of real time, per track.
    void SetTrackFade(float bass, float melody, float metal, float choir);
};

}  // namespace soul
