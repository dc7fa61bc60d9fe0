#pragma once

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"

namespace soul {

/// Plays the game as a player would, by input alone: it reads the game's state to decide,
/// and only ever pushes touches, so a bot's run records and replays like anyone's. It closes
/// the tutorial and takes the death card's retry by tapping their buttons; in play it taps
/// away from enemies that come close, toward pickups when the way is clear, and otherwise
/// toward the nearest enemy.
class AutoplayBot : public platform::EngineService {
  public:
    /// World units from the ship inside which an enemy is a danger to get away from.
    static constexpr float kDangerRange = 3.5f;
    /// Pickups farther than this are left for later.
    static constexpr float kPickupRange = 8.0f;
    /// The bot turns to an enemy when its facing is more than about 15 degrees off.
    static constexpr float kAimCosine = 0.966f;
    /// World units ahead of the ship an aiming tap goes: a short dash, not a charge.
    static constexpr float kAimReach = 1.0f;
    /// Real seconds between two taps.
    static constexpr float kTapInterval = 0.25f;

    void OnPhase(platform::FramePhase phase) override;

    int taps() const { return taps_; }

  private:
    /// A button the bot presses when it shows: true when it tapped one.
    bool PressButtons();
    void PlayField();
    void Tap(platform::vec2 screen);

    bool fingerDown_ = false;
    platform::vec2 fingerAt_{0.0f};
    float sinceTap_ = 0.0f;
    int taps_ = 0;
};

}  // namespace soul
