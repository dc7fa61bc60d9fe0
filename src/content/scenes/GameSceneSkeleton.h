#pragma once

#include <string>

#include "content/scenes/ArenaValues.h"

namespace platform {
class Camera;
class GameObject;
class Scene;
}  // namespace platform

namespace soul {

class CamController;
class CamShake;
class GameChanger;

/// What every game scene is built on, for the scene's own builder to add to.
struct GameSceneParts {
    GameChanger& arena;
    CamController& camCont;
    CamShake& camShaker;
    platform::Camera& camera;
    platform::GameObject& ship;
};

/// Builds the parts every game scene shares: the persistent state when the game started
/// straight in this scene, the time manager, the sound player and the music with the
/// quiet and intense mixes of `mixScene` (a scene of the mixes table), the camera rig, the
/// parallax background, the arena controller with its four neon walls and the battle ground,
/// the ship at the arena's centre, and the HUD with the controls and the pause menu.
GameSceneParts BuildGameSceneSkeleton(platform::Scene& scene, int chapter,
                                      const std::string& mixScene);

}  // namespace soul
