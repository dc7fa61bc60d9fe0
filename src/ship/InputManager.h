#pragma once

#include <cstdint>
#include <set>

#include "platform/core/Core.h"

namespace soul {

/// The controls: every frame each touch that begins on a HUD button presses it ("clicked"),
/// and every other one goes to the ship's active weapon as a tap, then a hold each frame,
/// then a release. Escape (the back button) and a lost window focus open the pause menu.
/// At a desk, keys 1 to 4 pick the weapon of that slot and the wheel steps through them,
/// through the same operations as the HUD buttons.
class InputManager : public platform::Component {
  public:
    static inline platform::Ref<InputManager> instance;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void DeskKeys();
    void HandleTouches();

    /// The touch being handled, in world coordinates.
    platform::vec3 CursorPosition{0.0f};
    /// The physics layer mask of "hud", where HUD buttons keep their colliders.
    uint32_t mouseMask = 0;
    /// A touch that began on the arena is held; one flag for all fingers.
    bool hold = false;
    /// Fingers still down that began on a HUD button.
    std::set<int> buttonFingers_;
};

}  // namespace soul
