#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Camera;
class GameObject;
class Scene;
}  // namespace platform

namespace soul {

class CamController;
class CamShake;
class GameChanger;

/// Designer values of the arena and its camera (assets/data/arena.json).
struct ArenaValues {
    struct Layer {
        std::string kind;  // "stars" or "grid"
        float distance = 0;
        float tile = 16;
        float spacing = 2;
        int seed = 1;
        platform::vec4 color{1.0f};
    };
    float wallMoveSpeed = 10;
    /// Where the scene places the walls; the arena starts at this size.
    float startWidth = 21;
    float startHeight = 12;
    float flwSpeed = 10;
    float zoomSpeed = 3;
    float camSize = 7;
    platform::vec4 wallColor{1.0f};
    std::vector<Layer> parallax;

    /// Throws ContentError naming the file and the missing or malformed value.
    static ArenaValues Load(const std::string& path);
    /// The shipped values, read once from the assets folder.
    static const ArenaValues& Shipped();
};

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
/// and the ship at the arena's centre.
GameSceneParts BuildGameSceneSkeleton(platform::Scene& scene, int chapter,
                                      const std::string& mixScene);

}  // namespace soul
