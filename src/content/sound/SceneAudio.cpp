/*
 * Creates the sound player and the music manager of a scene from the loaded sound tables. Each
 * function loads the shipped tables itself, so either can be called alone and in any order. The
 * music starts silent, and its manager is then given the scene's quiet mix and the starting fade
 * rates.
 */
#include "content/sound/SceneAudio.h"

#include "content/sound/GameSounds.h"
#include "content/sound/MusicMixes.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Core.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"

namespace soul {

using namespace platform;

AudioManager& AddSoundPlayer(Scene& scene) {
    GameSounds::LoadShipped();
    GameObject& obj = scene.CreateObject("AudioManager");
    auto& player = obj.AddComponent<AudioManager>();
    player.mixerGroup = AudioMixer::main().FindGroup("sfx");
    player.sounds = GameSounds::soundList();
    return player;
}

MusicManager& AddMusicManager(Scene& scene, const std::string& mixScene) {
    // Has to come first: the mixes and the stem clips looked up below are filled by this load.
    GameSounds::LoadShipped();
    const MusicMixes& mixes = MusicMixes::shared();
    // Looked up before the object is created, so an unknown scene throws without leaving a music
    // manager behind.
    const MusicMix& mix = mixes.Get(mixScene);
    GameObject& obj = scene.CreateObject("MusicManager");
    auto& music = obj.AddComponent<MusicManager>();
    AudioMixerGroup* group = AudioMixer::main().FindGroup("music");
    // Same order as kStemClips and TrackVolumes, because one index pairs clip and track here and
    // the volumes are passed by position below.
    Ref<AudioSource>* tracks[4] = {&music.bassTrack, &music.melodyTrack, &music.metalTrack,
                                   &music.choirTrack};
    for (size_t i = 0; i < 4; ++i) {
        auto& src = obj.AddComponent<AudioSource>();
        src.clip = AudioClipLibrary::shared().Get(GameSounds::kStemClips[i]);
        src.loop = true;
        // Silence is the starting point of the fade; the manager is given the quiet mix below.
        src.volume = 0.0f;
        src.outputAudioMixerGroup = group;
        // All four start in the same frame, so they stay locked together.
        src.playOnAwake = true;
        *tracks[i] = &src;
    }
    const TrackVolumes& q = mix.mQ;
    music.SetTrackVolumes(q[0], q[1], q[2], q[3]);
    const TrackVolumes& f = mixes.startFade();
    music.SetTrackFade(f[0], f[1], f[2], f[3]);
    return music;
}

SceneAudio AddSceneAudio(Scene& scene, const std::string& mixScene) {
    SceneAudio audio;
    audio.player = &AddSoundPlayer(scene);
    audio.music = &AddMusicManager(scene, mixScene);
    return audio;
}

}  // namespace soul
