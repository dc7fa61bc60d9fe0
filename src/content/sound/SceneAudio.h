#pragma once

#include <string>

namespace platform {
class Scene;
}

namespace soul {

class AudioManager;
class MusicManager;

struct SceneAudio {
    AudioManager* player = nullptr;
    MusicManager* music = nullptr;
};

/// Adds the sound player with the game's sound list, routed to the mixer's "sfx" group.
AudioManager& AddSoundPlayer(platform::Scene& scene);
/// Adds the music manager with the four arena stems, started together from silence and
/// fading in to the quiet mix of `mixScene` (one of MusicMixes::SceneNames()).
MusicManager& AddMusicManager(platform::Scene& scene, const std::string& mixScene);
/// Both: what every game scene carries. Loads the shipped sound tables if need be.
SceneAudio AddSceneAudio(platform::Scene& scene, const std::string& mixScene);

}  // namespace soul
