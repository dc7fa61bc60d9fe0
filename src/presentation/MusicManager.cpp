/*
 * Keeps a target volume and a rate for each of four tracks, and every Update moves the actual
 * volumes one step closer. The setters only store numbers, so between two updates they can be
 * called in either order.
 */
#include "presentation/MusicManager.h"

#include <algorithm>

namespace soul {

using namespace platform;

namespace {

void FadeToward(const Ref<AudioSource>& track, float target, float rate, float seconds) {
    AudioSource* src = track.get();
    if (!src) return;
    // A negative rate counts as zero and holds the volume. The step stops at the goal: from 0.95
    // toward 1 with a step of 0.1 the result is 1, not 1.05.
    const float step = std::max(rate, 0.0f) * seconds;
    const float goal = std::clamp(target, 0.0f, 1.0f);
    src->volume = src->volume < goal ? std::min(src->volume + step, goal)
                                     : std::max(src->volume - step, goal);
}

}  // namespace

void MusicManager::Awake() {
    // The comparison with this keeps an already registered manager from destroying its own object.
    if (MusicManager* old = instance.get(); old && old != this) Destroy(old->gameObject());
    instance = this;
}

void MusicManager::Update() {
    // Real time: slow motion and the pause menu do not hold the music's fades.
    const float dt = Time::unscaledDeltaTime;
    FadeToward(bassTrack, bassTrackVolume, bassTrackFade, dt);
    FadeToward(melodyTrack, melodyTrackVolume, melodyTrackFade, dt);
    FadeToward(metalTrack, metalTrackVolume, metalTrackFade, dt);
    FadeToward(choirTrack, choirTrackVolume, choirTrackFade, dt);
}

void MusicManager::SetTrackVolumes(float bass, float melody, float metal, float choir) {
    bassTrackVolume = bass;
    melodyTrackVolume = melody;
    metalTrackVolume = metal;
    choirTrackVolume = choir;
}

void MusicManager::SetTrackFade(float bass, float melody, float metal, float choir) {
    bassTrackFade = bass;
    melodyTrackFade = melody;
    metalTrackFade = metal;
    choirTrackFade = choir;
}

}  // namespace soul
