#pragma once

namespace platform {
class Camera;
class GameObject;
class Scene;
}  // namespace platform

namespace soul {

class HudPicker;
class InputManager;
class PauseButton;

struct GameHudParts {
    HudPicker& picker;
    PauseButton& pause;
    platform::GameObject& pauseMenu;
    InputManager& input;
};

/// The controls and the HUD of a game scene: the four layouts ("buttons", "ambi", "shuffle",
/// "cinematic") riding on `camera`, each with its weapon buttons, ammunition and health bar;
/// the pause button and the pause menu; and the input controller that presses them.
GameHudParts BuildGameHud(platform::Scene& scene, platform::Camera& camera);

}  // namespace soul
