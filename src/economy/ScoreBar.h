#pragma once

#include "platform/core/Core.h"

namespace platform {
class Text;
class Animator;
}  // namespace platform

namespace soul {

/// The run's score with a juice meter that drains over game time and drives a 1-10 multiplier.
class ScoreBar : public platform::Component {
  public:
    static inline platform::Ref<ScoreBar> instance;

    /// The meter's fill graphic: its horizontal scale shows the fill.
    platform::Ref<platform::Transform> scoreBar;
    platform::Ref<platform::Text> multiplierText;
    platform::Ref<platform::Text> scoreText;
    /// Has the triggers "add" and "remove".
    platform::Ref<platform::Animator> myAnim;

    int multiplier = 2;
    int score = 0;
    float fillAmount = 100.0f;
    bool empty = false;
    /// Game seconds after the last gain during which the meter holds.
    float allowanceTime = 0.0f;

    void Awake() override;
    void Update() override;

    void AddScore(int ammountToAdd);
    void AddJuice(float juice, float allowance);
    void RemoveJuice(float juice);
    void SetMultiplier();

    static constexpr float kDrainPerSecond = 3.0f;
    static constexpr int kMaxMultiplier = 10;

  private:
    void Trigger(const char* name);
};

}  // namespace soul
