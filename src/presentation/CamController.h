#pragma once

#include "platform/core/Core.h"
#include "platform/render/Camera.h"

namespace soul {

/// Follows a target with the game camera, zooms, and clamps the view inside the arena walls
/// and around the ship. Everything here runs on real time.
class CamController : public platform::Component {
  public:
    static inline platform::Ref<CamController> instance;

    platform::Ref<platform::Camera> mainCam;
    platform::Ref<platform::Camera> creditCam;
    platform::Ref<platform::GameObject> cutScene;
    /// The ship's object, taken on the first frame.
    platform::Ref<platform::GameObject> ship;
    platform::Ref<platform::GameObject> target;
    /// Share of the remaining distance covered per real second.
    float flwSpeed = 10.0f;
    platform::Ref<platform::Transform> rightWall, leftWall, topWall, botWall;
    float rightBound = 0, leftBound = 0, topBound = 0, botBound = 0;
    float shipRightBound = 0, shipLeftBound = 0, shipTopBound = 0, shipBotBound = 0;
    float xTarg = 0, yTarg = 0;
    platform::vec3 boundedTarget{0.0f, 0.0f, -10.0f};
    float vertExtent = 0, horizExtent = 0;
    /// Orthographic half-heights in world units.
    float currentCamSize = 7.0f;
    float targetCamSize = 7.0f;
    float defaultCamSize = 7.0f;
    /// Share of the remaining size difference closed per real second.
    float zoomSpeed = 3.0f;
    bool lockToShip = true;
    float shipClamp = 1.0f;
    bool clampToWalls = true;

    void SetTarget(platform::GameObject* nextTarget, float fSpeed);
    /// Follows `nextTarget` for 0.4 real seconds, then the ship again at speed 10.
    void SetTargetTemp(platform::GameObject* nextTarget, float fSpeed);
    /// One way: shows the credits, pauses the arena, fades the music, swaps the cameras.
    void SwitchToCredits();

    void Awake() override;
    void Start() override;
    /// After everything else moved this frame (walls, ship), so the view never lags them.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void ComputeBounds();
    platform::Routine TempTarget(platform::Ref<platform::GameObject> nextTarget, float fSpeed);
};

}  // namespace soul
