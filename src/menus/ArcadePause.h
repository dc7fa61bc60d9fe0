#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace soul {

/// The purgatory run's halt before every wave after the first: the game slows to a stop in
/// real time, the card screen shows, and play resumes once a card is taken.
class ArcadePause : public platform::Component {
  public:
    static inline platform::Ref<ArcadePause> instance;

    bool slowdown = false;
    float timeSpeed = 1.0f;
    /// Holds the card screen; shown for each pick.
    platform::Ref<platform::GameObject> pauseScreen;
    platform::Ref<platform::AudioSource> angels;
    /// 2 while the second pick of a double pause is on show.
    int doubleCounter = 1;

    void StartPause();
    void EndPause();
    void PlayAngels();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Messages(platform::MessageTable& t) override;

    static constexpr int kPriority = 99;
    static constexpr float kZoomSpeed = 2.0f;

  private:
    platform::Routine Pause();
    platform::RoutineHandle pausing_;
    /// The cards are up and the game stands still under them.
    bool halted_ = false;
};

}  // namespace soul
