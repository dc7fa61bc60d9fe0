#pragma once

#include <array>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"

namespace soul {

class CamController;
class CamShake;
class ShipMain;

/// The arena controller of a game scene: the arena's size and its sliding walls, camera
/// size requests, the global pause flag and the step to the next wave.
class GameChanger : public platform::Component {
  public:
    static inline platform::Ref<GameChanger> instance;
    /// The arena's size at creation; the scene places the walls there.
    static constexpr float kStartWidth = 21.0f;
    static constexpr float kStartHeight = 12.0f;

    int thisChapter = 1;
    platform::Ref<CamController> camCont;
    platform::Ref<CamShake> camShaker;
    int money = 0;
    /// While set, the ship skips its weapon step and the controls ignore touches.
    bool paused = false;
    platform::Ref<platform::GameObject> player;
    /// Registered by the ship together with `player`.
    platform::Ref<ShipMain> sm;
    platform::Ref<platform::BoxCollider2D> battleGround;
    platform::Ref<platform::Transform> rightWall, leftWall, topWall, botWall;
    platform::vec2 rightWallTarg{0.0f}, leftWallTarg{0.0f}, topWallTarg{0.0f}, botWallTarg{0.0f};
    /// World units per second of game time.
    float wallMoveSpeed = 10.0f;
    float width = 0.0f;
    float height = 0.0f;
    platform::vec2 topLeft{0.0f}, topRight{0.0f}, botLeft{0.0f}, botRight{0.0f};
    bool overrideMusicSwitcher = false;
    /// Real seconds since the danger ended.
    float resetMusicCounter = 3.0f;
    /// Quiet and intense mixes: track volumes in the order bass, melody, metal, choir.
    std::array<float, 4> mQ{1.0f, 1.0f, 0.0f, 0.0f};
    std::array<float, 4> mI{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<platform::Ref<platform::GameObject>> Spikes;

    /// Arena of `w` by `h` world units centred on the origin; the walls slide there.
    void SetBattleBounds(float w, float h);
    /// Camera half-height `size` in world units, closing `speed` of the gap per real second.
    void SetCamSize(float size, float speed);
    /// Kills what is left of the wave, then the sequencer starts the next one.
    void NextWave();
    void ActivateSpikes();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Danger above this, or the ship in danger, brings the intense mix.
    static constexpr float kIntenseDanger = 5.0f;
    /// Real seconds the intense mix holds after the danger ends.
    static constexpr float kQuietAfter = 3.0f;

  private:
    void FindCamera();
    void SlideWalls();
    void SwitchMusic();
};

}  // namespace soul
