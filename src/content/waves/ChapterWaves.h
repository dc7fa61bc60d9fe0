#pragma once

#include "content/waves/WavePlan.h"

namespace platform {
class Scene;
}

namespace soul {

class EventController;
class WaveManager;

/// The run planner and wave sequencer of a chapter scene, with one child object per wave.
struct ChapterWaves {
    WaveManager* planner = nullptr;
    EventController* sequencer = nullptr;
};

/// Builds the planner, the sequencer and the waves of `plan` into `scene`, inside its builder.
ChapterWaves BuildChapterWaves(platform::Scene& scene, const WavePlan& plan);

}  // namespace soul
