#pragma once

#include "platform/core/Core.h"

namespace soul {

/// Arbitrates the global time scale: features take it by priority; with no holder the
/// scale follows the player's perks every frame.
class TimeManager : public platform::Component {
  public:
    static inline platform::Ref<TimeManager> instance;

    float currentTimeScale = 1.0f;
    /// Set by several features; the scale rule never reads it.
    float targetTimeScale = 1.0f;
    bool overrideTimeScale = false;

    void Awake() override;
    void Update() override;

    /// Takes the time scale at `priority`; false when a higher holder has it.
    bool StartTimeOverride(float time, int priority);
    void EndTimeOverride(int priority);
    /// Stops time for `length` real seconds; a new one replaces a running one.
    void StartFreezeFrame(float length);

    int currentPriority() const { return currentPriortry; }

    static constexpr float kStepPerScale = 0.02f;
    static constexpr int kFreezePriority = 5;

  private:
    void SetScale(float scale, bool moveStep);
    platform::Routine FreezeFrame(float length);

    int currentPriortry = 0;
    platform::RoutineHandle freeze_;
};

}  // namespace soul
