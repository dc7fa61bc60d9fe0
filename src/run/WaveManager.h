#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace soul {

class BaseWave;
class EventController;

/// The run planner of a chapter scene: rolls the run length, then a difficulty and a wave for
/// every normal wave of the run, with the mini-boss in its place and the boss last.
class WaveManager : public platform::Component {
  public:
    /// One planned wave. A wave component may be planned several times.
    struct waveClass {
        platform::Ref<BaseWave> myWave;
        int myDifficulty = 0;
    };

    /// Difficulty of the wave being planned; after planning, that of the last normal wave.
    /// Read by the heart boss wave and by enemies that spawn others.
    static inline int difficulty = 0;

    platform::Ref<EventController> ec;
    /// Difficulty by wave index (0-based), before the curse.
    platform::AnimationCurve difCurve;
    int waveID = 0;
    /// Bounds of the run length draw, the upper excluded; `maxLength` 0 plans the boss alone.
    int minLength = 0;
    int maxLength = 0;
    /// 1-based place of the mini-boss wave in the run; 0 for none.
    int miniBoss = 0;
    std::vector<platform::Ref<BaseWave>> waves;
    std::vector<platform::Ref<BaseWave>> standardWavePool;
    std::vector<waveClass> thisRun;
    platform::Ref<BaseWave> bossWave;
    platform::Ref<BaseWave> minibossWave;

    void Start() override;

    /// Builds `thisRun` once; the run length is drawn first if this frame has not drawn it yet.
    void CalculateRun();
    /// The curve at `waveID`, rounded halves to even, plus the player's curse.
    int GetDifficulty() const;
    /// Starts planned wave `nextWave`, then the arcade pause for every wave after the first.
    /// An index beyond the plan starts nothing.
    void startWave(int nextWave);
    /// Raises every enemy pool to what `wave` needs at the current `difficulty`.
    void CalculateEnemyCaps(const BaseWave& wave);

    int drawnRunLength() const { return runLength; }
    bool planned() const { return calculationFinished; }

  private:
    void DrawRunLength();

    int runLength = 0;
    bool lengthDrawn_ = false;
    bool runCalculated_ = false;
    bool calculationFinished = false;
};

}  // namespace soul
