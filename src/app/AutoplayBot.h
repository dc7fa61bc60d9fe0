#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/EngineService.h"
#include "platform/core/Math.h"

namespace soul {

class EventController;
class OpeningScene;
class ShipMain;

/// Plays the game as a player would, by input alone: it reads the game's state to decide and
/// only ever pushes touches and keys, so a bot's run records and replays like anyone's.
///
/// Off the field it presses the buttons a player would: it holds the screen through the menu's
/// intro, plays the story machine, continues the first save in progress or starts a new game
/// on "easy" in the first slot, closes the tutorial, takes the death card's retry and the
/// purification's next chapter. On the field it looks ahead: for every way it could tap (and
/// for not tapping) it follows the ship's dash, the enemies' chase and the shots in flight a
/// second ahead, and takes the tap that keeps it clear of enemies, shots and walls while its
/// gun points at something it will hit, picking up what lies on the way. Gripped, it taps as
/// fast as it can away from the grippers.
class AutoplayBot : public platform::EngineService {
  public:
    /// What the bot has done so far, for the run's closing line.
    struct Tally {
        int wavesCleared = 0;
        /// Waves cleared before the first death; -1 while the ship has not died.
        int wavesBeforeFirstDeath = -1;
        int deaths = 0;
        int retries = 0;
        int chaptersFinished = 0;
        int taps = 0;
        /// The boss waves (by name) in which the bot met a live enemy, once each.
        std::vector<std::string> bossesFought;
    };

    /// Real seconds between two presses of menu buttons, so a screen's animation can settle.
    static constexpr float kButtonInterval = 0.5f;
    /// Frames between two looks at the field (each look may tap).
    static constexpr int kThinkFrames = 3;
    /// Game seconds the bot looks ahead.
    static constexpr float kHorizon = 1.0f;

    void OnPhase(platform::FramePhase phase) override;
    void OnSceneLoaded(platform::Scene& scene) override;

    const Tally& tally() const { return tally_; }
    int taps() const { return tally_.taps; }
    /// The closing line: "autoplay: waves cleared N (F before the first death), deaths D,
    /// retries R, chapters finished C, taps T, bosses fought B" (B the boss waves' names
    /// joined by "; ", or "none").
    std::string Summary() const;

  private:
    /// One thing to steer clear of or shoot at, as the bot sees it this frame.
    struct Body {
        platform::vec2 at{0.0f};
        platform::vec2 velocity{0.0f};
        float radius = 0.5f;
        /// World units per second it chases the ship at; 0 for something that flies straight.
        float chase = 0.0f;
        /// A charger about to dash: it will fly straight along `velocity` once `dashIn` passes.
        float dashIn = -1.0f;
        /// The dash goes at this speed toward where the ship is when it starts, instead.
        float aimedDash = 0.0f;
        /// How much its touch hurts, against a gripper's.
        float harm = 1.0f;
        bool shot = false;
        bool target = false;
    };
    struct Field {
        platform::vec2 ship{0.0f};
        platform::vec2 velocity{0.0f};
        platform::vec2 facing{0.0f, 1.0f};
        /// Inner edges of the walls: left, right, bottom, top.
        float left = -10.0f, right = 10.0f, bottom = -6.0f, top = 6.0f;
        /// The active gun: fires by itself every `fireEvery` game seconds, the next shot in
        /// `nextShotIn`; or fires once on a tap.
        bool autoFire = false;
        bool shootsOnTap = false;
        float fireEvery = 0.3f;
        float nextShotIn = 0.0f;
        /// Its bullets: world units per second, game seconds of flight, and the knock-back a
        /// hit gives.
        float bulletSpeed = 22.0f;
        float bulletLife = 0.7f;
        float knockback = 8.0f;
        float bulletReach() const { return bulletSpeed * bulletLife; }
        std::vector<Body> bodies;
        struct Pickup {
            platform::vec2 at{0.0f};
            float value = 0.0f;
        };
        std::vector<Pickup> pickups;
    };

    void Observe();
    /// Notes the boss wave's name once an enemy of it is on the field.
    void ObserveBoss(const EventController& ec);
    /// Presses the first wanted button on screen; true when it tapped one.
    bool PressButtons();
    /// Holds the screen through the menu's intro; true while it does.
    bool SkipIntro();
    void PlayField(ShipMain& ship);
    void Escape(ShipMain& ship, bool gripped);
    /// Switches to the best weapon the bot knows how to fire; true when it pressed a key.
    bool ChooseWeapon(ShipMain& ship);
    void ReadField(const ShipMain& ship);
    /// What tapping toward `dir` (or not tapping, for a zero `dir`) costs over the horizon.
    float Cost(platform::vec2 dir, float dashSpeed, float creep) const;
    float AimValue(platform::vec2 from, platform::vec2 facing) const;
    /// World units the ship can fly along `dir` before it meets a wall.
    float Room(platform::vec2 dir) const;
    /// Taps from the ship toward `dir` at a point clear of the HUD's buttons.
    void TapToward(platform::vec2 dir);
    void Tap(platform::vec2 screen);
    void Release();

    Tally tally_;
    Field field_;
    bool fingerDown_ = false;
    /// The finger stays down while set (the intro's hold).
    bool holding_ = false;
    platform::vec2 fingerAt_{0.0f};
    float sinceButton_ = kButtonInterval;
    int64_t lastThink_ = 0;
    float lastTapTime_ = -1.0f;
    /// Game time the current grip began (while not gripped: now).
    float gripSince_ = 0.0f;
    platform::Ref<EventController> events_;
    /// The menu's controller, while the menu is the scene.
    platform::Ref<OpeningScene> menu_;
    int lastWave_ = 0;
    /// The boss of the current scene's run has been noted.
    bool bossNoted_ = false;
    /// The run jumped ahead to a later wave: its next start clears nothing.
    bool jumped_ = false;
    bool wasDead_ = false;
    int lastChapter_ = 0;
};

}  // namespace soul
