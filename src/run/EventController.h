#pragma once

#include "platform/core/Core.h"

namespace soul {

class WaveManager;

/// The wave sequencer: asks for the plan on its first frame and starts the planned waves in
/// order, one each time it is told to.
class EventController : public platform::Component {
  public:
    static inline platform::Ref<EventController> instance;

    /// The ship's object, taken on the first frame.
    platform::Ref<platform::GameObject> ship;
    platform::Ref<WaveManager> wm;
    /// Waves started so far, which is also the index of the next one.
    int waveNumber = 0;
    bool active = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Starts the next planned wave; past the end of the plan it starts nothing.
    void SkipToNextWave();
};

}  // namespace soul
