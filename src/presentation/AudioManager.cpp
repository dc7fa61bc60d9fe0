#include "presentation/AudioManager.h"

#include <cassert>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace soul {

using namespace platform;

namespace {

// `base` x (1 + u), u uniform in [-variance / 2, +variance / 2]: a fresh draw each call.
float Vary(float base, float variance) {
    // The variance is the full width of the spread: base 0.8 with variance 0.2 gives a factor from
    // 0.9 to 1.1, so a result from 0.72 to 0.88.
    const float half = variance / 2.0f;
    return base * (1.0f + Random::Range(-half, half));
}

}  // namespace

void AudioManager::Awake() {
    // The manager that woke last is the one callers reach through instance.
    instance = this;
    for (Sound& s : sounds) {
        auto& src = gameObject().AddComponent<AudioSource>();
        src.clip = s.clip;
        src.loop = s.loop;
        src.outputAudioMixerGroup = mixerGroup;
        // Entries added to the list after this loop get no source here.
        s.source = &src;
    }
}

Sound* AudioManager::Find(const std::string& name) {
    for (Sound& s : sounds) {
        // The first match decides. If its source is missing, null comes back without the warning,
        // and later entries of that name are not tried.
        if (s.name == name) return s.source ? &s : nullptr;
    }
    Debug::LogWarning("Sound: " + name + " not found!");
    return nullptr;
}

void AudioManager::Play(const std::string& sound) {
    Sound* s = Find(sound);
    if (!s) return;
    // Volume and pitch are drawn separately, so a louder play is not also a higher one by rule.
    s->source->volume = Vary(s->volume, s->volumeVariance);
    s->source->pitch = Vary(s->pitch, s->pitchVariance);
    s->source->Play();
}

void AudioManager::noInteruptPlay(const std::string& sound) {
    Sound* s = Find(sound);
    if (!s) return;
    // Drawn on every call, but only a start takes them: re-pitching a sound that is kept
    // going every frame would make it warble.
    const float volume = Vary(s->volume, s->volumeVariance);
    const float pitch = Vary(s->pitch, s->pitchVariance);
    if (s->source->isPlaying()) return;
    s->source->volume = volume;
    s->source->pitch = pitch;
    s->source->Play();
}

void AudioManager::PlayCustomPitch(const std::string& sound, float customPitch) {
    Sound* s = Find(sound);
    if (!s) return;
    s->source->volume = Vary(s->volume, s->volumeVariance);
    s->source->pitch = customPitch;
    s->source->Play();
}

void AudioManager::StopPlaying(const std::string& sound) {
    if (Sound* s = Find(sound)) s->source->Stop();
}

void AudioManager::changeMusic(std::shared_ptr<const AudioClip> newMusic) {
    // Where asserts are compiled in, a null clip stops here; otherwise the check below returns and
    // the current music plays on.
    assert(newMusic && "changeMusic needs a clip");
    Sound* s = Find(kMusicEntry);
    if (!s || !newMusic) return;
    AudioSource& src = *s->source;
    // Clips are compared by name, not by pointer, so a second copy of the current track does not
    // restart it. The same track starts again if it had stopped.
    if (src.clip && src.clip->name() == newMusic->name() && src.isPlaying()) return;
    src.Stop();
    src.clip = std::move(newMusic);
    // Music keeps its designed level and key: no variation.
    src.volume = s->volume;
    src.pitch = s->pitch;
    src.Play();
}

const std::vector<std::string>& AudioManager::SoundNamesInUse() {
    static const std::vector<std::string> names{
        "Crunch",       "death",       "cock",        "Ding",    "drink",     "dryfire",
        "Laser",        "MiniGun",     "spin",        "ShotGun", "sniper",    "grenadeLauncher",
        "FlameThrower", "WarpGunWarp", "WarpGunFire", "shock",   "screaming", "TimeSlow",
        "lilBlast",     "blockShot",   "bigBlast",    "burst",   "kick",      "workshop",
        "Music",        "CardDeal",    "CardTake",    "Equip",   "ScoreTick",
    };
    return names;
}

}  // namespace soul
