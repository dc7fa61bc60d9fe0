#pragma once

#include "platform/core/Core.h"
#include "platform/services/GameServices.h"

namespace platform {
class Animator;
class Text;
}  // namespace platform

namespace soul {

/// The purgatory run's score screen: counts the run's score up, shows the device's high
/// score and, when the run beat it, keeps and submits the new one.
class ScoreInput : public platform::Component {
  public:
    platform::Ref<platform::Text> totalScore;
    platform::Ref<platform::Text> highScore;
    /// Has the trigger "highscore", fired when the run set a new high score.
    platform::Ref<platform::Animator> anim;
    /// Shown once the count has ended (the screen's buttons), so a tap cannot cut it short.
    platform::Ref<platform::GameObject> afterScoring;

    /// Counts the score bar's score up in real time, then compares it with the high score.
    void StartScoring();

    void Start() override;
    void Messages(platform::MessageTable& t) override;

    /// Real seconds between two shown steps of the count.
    static constexpr float kStepSeconds = 0.05f;
    static constexpr int kSteps = 20;
    static constexpr const char* kLeaderboard = "PURGATORY";

  private:
    platform::Routine Scoring(int score);
    void ShowTotal(int value);
    void ShowBest(int value);
    /// The board's group (the difficulty) and how far the run got.
    static platform::ScoreDetails Details();

    /// The high score as this screen read it; also kept when no persistent state exists.
    int best_ = 0;
    platform::RoutineHandle counting_;
};

}  // namespace soul
